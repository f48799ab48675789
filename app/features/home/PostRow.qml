pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Home

// A section's post cards: a grid, a list of track rows, or a horizontal row of cards by the
// section's layout. A tap on any card opens the card's link. No cards draw nothing.
Item {
    id: posts
    objectName: "postRow"

    // The section's content, whose model holds PostCard records; "grid", "list" or "row".
    property SectionContent content
    property string layout: "row"

    readonly property var cards: content ? content.model : null
    readonly property int count: content ? content.count : 0

    readonly property bool _desktop: Breakpoints.isDesktopShell(Window.width)

    implicitHeight: count === 0 ? 0 : layout === "grid" ? grid.height : layout === "list" ? list.height
                                                                                          : CvCardSize.postRow(_desktop)

    StaticGrid {
        id: grid
        objectName: "postGrid"
        width: posts.width
        visible: posts.layout === "grid"
        count: visible ? posts.count : 0
        targetWidth: 190
        aspect: 0.72
        cellHeight: (w) => CvCardSize.postCellHeight(w)
        delegate: Component {
            PostCardTile {
                id: tile
                required property int index
                card: posts.content.postCardAt(index)
                onTapped: Deeplink.open(tile.card.deeplink)
            }
        }
    }
    Column {
        id: list
        objectName: "postList"
        width: posts.width
        visible: posts.layout === "list"

        Repeater {
            model: list.visible ? posts.cards : null
            delegate: TrackRow {
                objectName: "postListRow"
                required property var record
                width: list.width
                title: record.title
                subtitle: record.subtitle
                cover: record.cover
                // A post, not a track: nothing to lock.
                disabled: false
                onTapped: Deeplink.open(record.deeplink)
            }
        }
    }
    HScroll {
        objectName: "postHScroll"
        width: posts.width
        visible: posts.layout === "row" && posts.count > 0
        rowHeight: CvCardSize.postRow(posts._desktop)
        model: visible ? posts.cards : null
        delegate: PostCardTile {
            required property var record
            card: record
            onTapped: Deeplink.open(record.deeplink)
        }
    }
}
