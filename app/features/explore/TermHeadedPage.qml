pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// A term's detail page without an app bar: the hero, the play actions and the tab bar over the
// tab views, or over the term's posts for a detail with tracks but no tab. The hero and the
// actions scroll away with the shown view; the tab bar stays.
Rectangle {
    id: page
    objectName: "termHeadedPage"

    property string termKey
    // The loaded Term.
    property var term
    property TermDetailState pageState

    readonly property bool tabbed: page.pageState.layout === TermPages.Tabs
    // The view that scrolls under the head (set by the shown view).
    property Flickable scroller: null
    readonly property real collapsible: hero.height + actions.height
    readonly property real collapse: page.scroller
                                     ? Math.max(0, Math.min(page.collapsible, page.scroller.contentY + page.scroller.topMargin - page.scroller.originY))
                                     : 0

    color: CvThemeContext.palette.background
    clip: true

    Item {
        anchors.fill: parent

        Repeater {
            model: page.tabbed ? page.pageState.tabs : null

            delegate: TermTabView {
                id: tabView
                required property int index
                required property string kind
                readonly property bool current: tabView.index === tabBar.currentIndex

                objectName: "termTabView" + tabView.index
                tabKind: tabView.kind
                anchors.fill: parent
                visible: tabView.current
                // A tab is built when first shown, and kept with its place after.
                active: tabView.current || tabView.status === Loader.Ready
                termKey: page.termKey
                headSpace: head.height
                artists: page.pageState.artists
                onCurrentChanged: {
                    if (tabView.current)
                        page.scroller = tabView.flickable
                }
                onFlickableChanged: {
                    if (tabView.current)
                        page.scroller = tabView.flickable
                }
            }
        }
        TermTabView {
            id: postsView
            anchors.fill: parent
            active: !page.tabbed
            tabKind: "posts"
            termKey: page.termKey
            headSpace: head.height
            onFlickableChanged: page.scroller = postsView.flickable
        }
    }

    Column {
        id: head
        objectName: "termHead"
        y: -page.collapse
        width: parent.width

        TermHero {
            id: hero
            width: parent.width
            term: page.term
            facts: page.pageState.facts
        }
        TermActions {
            id: actions
            width: parent.width
            tracks: page.pageState.tracks
            hasTracks: page.pageState.hasTracks
        }
        Rectangle {
            width: parent.width
            height: tabBar.height
            visible: page.tabbed
            color: CvThemeContext.palette.background

            TermTabBar {
                id: tabBar
                width: parent.width
                model: page.pageState.tabs
            }
        }
    }
}
