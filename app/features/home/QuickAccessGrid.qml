pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Home

// The quick-access tiles: in one row of equal tiles, left to right, when the desktop shell gives
// each at least 200 pixels, else in a strip of tiles at most 260 wide.
Item {
    id: grid
    objectName: "quickAccessGrid"

    // The section's QuickAccessCard records.
    property var cards

    readonly property QuickAccessState state: QuickAccessState {
        cards: grid.cards
        reelsEnabled: grid._reels.value === true
        width: grid.width
        desktopShell: Breakpoints.isDesktopShell(grid.Window.width)
    }
    readonly property Holder _reels: Holder { provider: "featureEnabledProvider"; key: "reels" }
    // The tiles are made once the state has its width and shell: while the grid is made, the
    // bindings that give them may come after those of the views, which would make the strip and
    // its list first and then throw them away for the row.
    property bool _complete: false
    Component.onCompleted: _complete = true

    implicitHeight: 68

    Row {
        objectName: "quickAccessRow"
        x: 16
        visible: grid.state.asRow
        spacing: 12
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Repeater {
            model: grid._complete && grid.state.asRow ? grid.state.items : null
            delegate: QuickAccessCard {
                required property var record
                item: record
                width: grid.state.rowTileWidth
            }
        }
    }
    // The strip's list, made only while in use (a Repeater of one rather than a Loader, which
    // cannot make a bound component on 6.4).
    Repeater {
        model: grid._complete && !grid.state.asRow ? 1 : 0
        delegate: HScroll {
            objectName: "quickAccessStrip"
            width: grid.width
            rowHeight: 68
            model: grid.state.items
            delegate: QuickAccessCard {
                required property var record
                item: record
                width: Math.min(implicitWidth, 260)
            }
        }
    }
}
