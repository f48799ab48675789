import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The header of the post, official playlist and own playlist pages, the first item of the page's
// scrolling content. On the desktop shell it is a PostDesktopHero that scrolls away with the
// content, the description leading its facts, the action bar beside its badge and the bar's
// actions in its corner. Below it, a pinned bar that collapses as `flickable` scrolls, from 406
// pixels with a description (358 without) down to its toolbar, and stretches when pulled past the
// top: the cover blurred behind a gradient, the cover, the title, the artists, the description and
// the facts; the back button and the page's actions in the toolbar, whose small title fades in
// over the last quarter of the collapse. The label and the action bar are the desktop's only.
Item {
    id: header
    objectName: "detailHeader"

    property string label
    property Item actionBar: null
    property string title
    property string cover
    property string subtitle
    // ArtistRef values that a tap on the subtitle opens.
    property var artists: []
    property string description
    property var facts: []
    property Item coverView: null
    // The buttons at the end of the narrow toolbar, in the desktop hero's corner.
    property list<Item> actions
    // The page's scrolling content that the narrow bar follows.
    property Flickable flickable: null

    readonly property bool desktop: Breakpoints.isDesktopShell(header.Window.width)
    readonly property real expandedHeight: DetailHeaderMetrics.expandedHeight(header.description)
    readonly property real topInset: 0
    readonly property real scrolled: header.flickable ? header.flickable.contentY - header.flickable.originY : 0
    readonly property real barHeight: DetailHeaderMetrics.barHeight(header.expandedHeight, header.topInset, header.scrolled)
    readonly property real collapse: DetailHeaderMetrics.collapseFraction(header.expandedHeight, header.topInset, header.barHeight)

    // The hero's facts: the description, when there is one, leads the header's facts.
    function _heroFacts() {
        const facts = header.description !== "" ? [header.description] : []
        for (let i = 0; i < header.facts.length; ++i)
            facts.push(header.facts[i])
        return facts
    }

    // The actions move between the narrow toolbar and the hero's corner with the window's width.
    function _placeActions() {
        const place = header.desktop ? heroCorner : barActions
        for (let i = 0; i < header.actions.length; ++i)
            header.actions[i].parent = place
    }

    implicitHeight: header.desktop ? hero.height : header.expandedHeight
    height: implicitHeight
    // The pinned bar stays over the content that scrolls under it.
    z: 1

    onDesktopChanged: header._placeActions()
    onActionsChanged: header._placeActions()
    Component.onCompleted: header._placeActions()

    PostDesktopHero {
        id: hero
        width: header.width
        visible: header.desktop
        title: header.title
        subtitle: header.subtitle
        artists: header.artists
        cover: header.cover
        label: header.label
        coverView: header.desktop ? header.coverView : null
        facts: header._heroFacts()
        actions: header.desktop ? header.actionBar : null
        trailing: header.desktop && header.actions.length > 0 ? heroCorner : null
    }
    Row {
        id: heroCorner
    }

    Item {
        id: bar
        objectName: "detailHeaderBar"
        visible: !header.desktop
        width: header.width
        y: header.scrolled
        height: header.barHeight
        clip: true

        Rectangle {
            anchors.fill: parent
            color: CvThemeContext.palette.background
        }
        Image {
            objectName: "detailHeaderBackground"
            anchors.fill: parent
            source: DetailHeaderMetrics.background(header.cover, false)
            visible: header.cover !== ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: true
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.alpha(CvThemeContext.palette.tertiary, 0.5) }
                GradientStop { position: 0.55; color: Qt.alpha(CvThemeContext.palette.background, 0.6) }
                GradientStop { position: 1; color: CvThemeContext.palette.background }
            }
        }

        Column {
            id: expanded
            objectName: "detailHeaderExpanded"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 32, 560)
            opacity: 1 - header.collapse

            DetailCover {
                anchors.horizontalCenter: parent.horizontalCenter
                source: header.cover
                coverView: header.desktop ? null : header.coverView
            }
            Item {
                width: 1
                height: 14
            }
            Text {
                objectName: "detailHeaderTitle"
                width: parent.width
                text: header.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: CvThemeContext.textTheme.headlineSmall.font.family
                font.pixelSize: CvThemeContext.textTheme.headlineSmall.font.pixelSize
                font.weight: Font.Bold
                color: "white"
            }
            Item {
                width: 1
                height: 4
                visible: header.subtitle !== ""
            }
            ArtistNameText {
                objectName: "detailHeaderArtists"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, implicitWidth)
                visible: header.subtitle !== ""
                text: header.subtitle
                artists: header.artists
                padding: 2
                font: CvThemeContext.textTheme.bodyMedium.font
                color: CvThemeContext.palette.text
            }
            Item {
                width: 1
                height: 4
                visible: header.description !== ""
            }
            Text {
                objectName: "detailHeaderDescription"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 300)
                visible: header.description !== ""
                text: header.description
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeight: 1.7
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
            Item {
                width: 1
                height: 4
                visible: header.facts.length > 0
            }
            Text {
                objectName: "detailHeaderFacts"
                width: parent.width
                visible: header.facts.length > 0
                text: header.facts.join(" • ")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
        }

        Text {
            objectName: "detailHeaderCollapsedTitle"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 72
            anchors.rightMargin: 72
            anchors.bottomMargin: 12
            text: header.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            font: CvThemeContext.textTheme.titleSmall.font
            color: CvThemeContext.palette.text
            opacity: DetailHeaderMetrics.titleOpacity(header.collapse)
        }

        Item {
            objectName: "detailHeaderToolbar"
            anchors.top: parent.top
            anchors.topMargin: header.topInset
            width: parent.width
            height: DetailHeaderMetrics.toolbarHeight

            CvCircleBack {
                objectName: "detailHeaderBack"
                anchors.verticalCenter: parent.verticalCenter
                // The leading edge: the right, once the layout is mirrored.
                anchors.left: parent.left
                anchors.leftMargin: 12
            }
            Row {
                id: barActions
                objectName: "detailHeaderActions"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 8
            }
        }
    }
}
