pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Widgets

// The placeholder of a grid of cards at most 200 wide, of the given width-to-height aspect, left to
// right; it takes the height it needs and does not scroll.
Item {
    id: grid
    objectName: "skeletonGrid"

    property int count: 8
    property real aspect: 0.72

    readonly property int columns: Math.max(1, Math.ceil((width + 12) / (200 + 12)))
    readonly property real cellWidth: (width - 12 * (columns - 1)) / columns
    readonly property real cellHeight: cellWidth / aspect

    implicitHeight: Math.ceil(count / columns) * (cellHeight + 12) - 12
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Flow {
        anchors.fill: parent
        spacing: 12

        Repeater {
            model: grid.count

            delegate: CvShimmerBox {
                width: grid.cellWidth
                height: grid.cellHeight
                radius: 10
            }
        }
    }
}
