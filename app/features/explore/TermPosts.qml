import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Explore

// A term's posts, page by page, two columns on narrow windows, under a header with their total
// once a page has arrived.
Item {
    id: posts
    objectName: "termPosts"

    property string termKey
    // Space kept above the header, for a page head laid over the grid.
    property real headSpace: 0
    // What scrolls, for a page head laid over the posts.
    readonly property Flickable flickable: postsGrid.flickable

    readonly property var query: CatalogKeys.postList(null, [posts.termKey], "", "")

    Holder {
        id: list
        provider: "postListProvider"
        key: posts.query
    }

    PagedPostGrid {
        id: postsGrid
        anchors.fill: parent
        query: posts.query
        twoColumnsOnNarrow: true
        // The grid makes its header as an unbound component, which qmllint does not follow.
        // qmllint disable unqualified
        header: Component {
            Item {
                width: posts.width
                height: posts.headSpace + (list.value ? total.implicitHeight + 12 : 0)

                Text {
                    id: total
                    objectName: "termPostsTotal"
                    y: posts.headSpace
                    x: 16
                    width: parent.width - 32
                    visible: !!list.value
                    text: list.value ? TermPages.worksHeader(list.value.total) : ""
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    font.family: CvThemeContext.textTheme.bodySmall.font.family
                    font.pixelSize: 12 * CvTextScale.factor
                    color: CvThemeContext.palette.textMuted
                }
            }
        }
        // qmllint enable unqualified
    }
}
