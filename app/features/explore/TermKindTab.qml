import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets

// A term's posts of one kind ("songs", "albums" or "playlists"), page by page, the columns
// following the width.
Item {
    id: tab
    objectName: "termKindTab"

    property string termKey
    property string kind
    // Space kept above the posts, for a page head laid over the grid.
    property real headSpace: 0
    // What scrolls, for a page head laid over the posts.
    readonly property Flickable flickable: kindGrid.flickable

    PagedPostGrid {
        id: kindGrid
        anchors.fill: parent
        query: CatalogKeys.postList(null, [], tab.termKey, tab.kind)
        twoColumnsOnNarrow: false
        // The grid makes its header as an unbound component, which qmllint does not follow.
        // qmllint disable unqualified
        header: Component {
            Item { width: tab.width; height: tab.headSpace }
        }
        // qmllint enable unqualified
    }
}
