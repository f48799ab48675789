import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Library

// The listener's own playlists, under a floating button that makes a new one in every state of
// the list.
Item {
    id: tab
    objectName: "playlistsTab"

    required property LibraryScreenState screenState

    readonly property string emptyTitle: "هنوز پلی‌لیستی نساخته‌ای"
    readonly property string emptyText: "اولین پلی‌لیستت را بساز و آهنگ‌های محبوبت را جمع کن."
    readonly property string newLabel: "پلی‌لیست جدید"

    readonly property HolderModel playlists: HolderModel { provider: "myPlaylistsProvider" }
    readonly property bool failed: !playlists.loading && playlists.error !== ""
    readonly property bool arrived: playlists.hasValue

    Loader {
        anchors.fill: parent
        sourceComponent: tab.failed ? failure : tab.arrived ? list : skeleton
    }
    CvButton {
        objectName: "playlistsNew"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.right: parent.right
        anchors.rightMargin: 24
        z: 1
        icon: "add"
        label: tab.newLabel
        // The list follows through the library's refresh once the playlist is made.
        onClicked: LibrarySheets.showCreatePlaylistSheet(tab)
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
        SectionError { source: tab.playlists }
    }
    Component {
        id: list
        Item {
            ListView {
                id: rows
                objectName: "playlistsList"
                anchors.fill: parent
                model: tab.playlists.model
                // Room for the button and the player bar under the last row.
                bottomMargin: 120
                delegate: PlaylistRow {
                    required property userPlaylist record
                    width: ListView.view.width
                    playlist: record
                    screenState: tab.screenState
                }
            }
            CvEmptyState {
                objectName: "playlistsEmpty"
                anchors.fill: parent
                visible: rows.count === 0
                icon: "queue_music"
                title: tab.emptyTitle
                subtitle: tab.emptyText
            }
        }
    }
    // qmllint enable unqualified
}
