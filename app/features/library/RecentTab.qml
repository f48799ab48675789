import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Library

// What the listener played lately, newest first, each playing the list from itself, ending with
// the button that clears the history; pulled down, it is fetched again.
Item {
    id: tab
    objectName: "recentTab"

    required property LibraryScreenState screenState

    readonly property string emptyTitle: "هنوز چیزی پخش نکرده‌ای"
    readonly property string emptyText: "هرچه گوش بدهی اینجا فهرست می‌شود."
    readonly property string clearLabel: "پاک کردن تاریخچه"

    readonly property HolderModel history: HolderModel { provider: "playHistoryProvider" }
    readonly property bool failed: !history.loading && history.error !== ""
    readonly property bool arrived: history.hasValue

    Loader {
        anchors.fill: parent
        sourceComponent: tab.failed ? failure : tab.arrived ? list : skeleton
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: skeleton
        SkeletonTrackList { count: 5 }
    }
    Component {
        id: failure
        SectionError { source: tab.history }
    }
    Component {
        id: list
        Item {
            LibraryTrackList {
                id: tracks
                objectName: "recentList"
                anchors.fill: parent
                tracks: tab.history
                emptyIcon: "history"
                emptyTitle: tab.emptyTitle
                emptyText: tab.emptyText
                footer: Item {
                    width: ListView.view ? ListView.view.width : 0
                    height: clear.height + 32

                    CvButton {
                        id: clear
                        objectName: "recentClear"
                        anchors.centerIn: parent
                        kind: "text"
                        icon: "delete"
                        label: tab.clearLabel
                        onClicked: tab.screenState.clearHistory()
                    }
                }
            }
            PullToRefresh {
                anchors.fill: parent
                flickable: tracks.list
                refreshing: tab.history.loading
                onRefreshRequested: tab.history.refresh()
            }
        }
    }
    // qmllint enable unqualified
}
