pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The placeholder of a horizontal row of cards: as many as fit (two to eight), left to right.
Item {
    id: row
    objectName: "skeletonCardRow"

    property bool circle: false
    property bool compact: false

    readonly property bool _desktop: Breakpoints.isDesktopShell(Window.window ? Window.width : width)
    readonly property real cardWidth: _desktop ? (compact ? (width - 32 - 72) / 7 : CvCardSize.postFor(true))
                                               : (compact ? 116 : 148)
    readonly property int cardCount: Math.max(2, Math.min(8, Math.ceil((width - 32 + 12) / (12 + cardWidth))))

    implicitHeight: cardWidth + 46
    clip: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Row {
        x: 16
        spacing: 12

        Repeater {
            model: row.cardCount

            delegate: Column {
                spacing: 8

                CvShimmerBox {
                    width: row.cardWidth
                    height: row.cardWidth
                    radius: 10
                    circle: row.circle
                }
                CvShimmerBox {
                    width: row.cardWidth * 0.8
                    height: 11
                    radius: 8
                }
                CvShimmerBox {
                    width: row.cardWidth * 0.5
                    height: 9
                    radius: 8
                }
            }
        }
    }
}
