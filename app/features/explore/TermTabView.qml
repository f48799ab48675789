import QtQuick
import Lirafon.Core
import Lirafon.Explore

// What one tab of a term's page shows: the term's posts of a kind ("songs", "albums",
// "playlists"), all its posts ("posts"), or the detail's artists ("artists"), each with room at
// the top for the page head laid over it. `flickable` is what scrolls, for the head to follow.
Loader {
    id: tabView

    property string tabKind
    property string termKey
    property real headSpace: 0
    // A list model of the detail's Artist records.
    property var artists
    property Flickable flickable: null

    sourceComponent: tabView.tabKind === "artists" ? artistsView : tabView.tabKind === "posts" ? postsView : kindView

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the loader as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: artistsView
        TermArtists {
            id: grid
            model: tabView.artists
            topMargin: tabView.headSpace + 16
            Component.onCompleted: tabView.flickable = grid
        }
    }
    Component {
        id: kindView
        TermKindTab {
            id: kindTab
            termKey: tabView.termKey
            kind: tabView.tabKind
            headSpace: tabView.headSpace
            Component.onCompleted: tabView.flickable = Qt.binding(() => kindTab.flickable)
        }
    }
    Component {
        id: postsView
        TermPosts {
            id: posts
            termKey: tabView.termKey
            headSpace: tabView.headSpace
            Component.onCompleted: tabView.flickable = Qt.binding(() => posts.flickable)
        }
    }
    // qmllint enable unqualified
}
