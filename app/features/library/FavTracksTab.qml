import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Library

// The liked tracks, numbered from 1; a track plays the whole list from itself.
Item {
    id: tab
    objectName: "favTracksTab"

    readonly property string emptyTitle: "هنوز آهنگی را نپسندیده‌ای"
    readonly property string emptyText: "با زدن قلب کنار هر آهنگ، اینجا جمع می‌شود."

    readonly property HolderModel tracks: HolderModel { provider: "favoriteTracksProvider" }
    readonly property bool failed: !tracks.loading && tracks.error !== ""
    readonly property bool arrived: tracks.hasValue

    // Made once the holder follows the list: the holder completes after this loader, and a
    // placeholder made before would hold the list's request back for as long as it takes to make.
    Loader {
        anchors.fill: parent
        active: tab.tracks.model !== null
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
        SectionError { source: tab.tracks }
    }
    Component {
        id: list
        LibraryTrackList {
            objectName: "favTracksList"
            tracks: tab.tracks
            numbered: true
            emptyIcon: "favorite_border"
            emptyTitle: tab.emptyTitle
            emptyText: tab.emptyText
        }
    }
    // qmllint enable unqualified
}
