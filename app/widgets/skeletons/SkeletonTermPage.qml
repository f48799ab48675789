import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The placeholder of a term page: the hero, its action row and tabs, then a grid of cards. The two
// rows run left to right in the desktop frame and in the page's direction elsewhere.
Flickable {
    id: page
    objectName: "skeletonTermPage"

    readonly property bool _desktop: Breakpoints.isDesktopShell(Window.window ? Window.width : width)

    contentHeight: column.height
    clip: true

    Column {
        id: column
        width: page.width
        spacing: 16

        CvShimmerBox {
            width: parent.width
            height: page._desktop ? 280 : 220
            radius: 0
        }
        Item {
            width: parent.width
            height: 44
            LayoutMirroring.enabled: page._desktop ? false : undefined
            LayoutMirroring.childrenInherit: true

            Row {
                x: 16
                spacing: 12

                CvShimmerBox { width: 120; height: 44; radius: 999 }
                CvShimmerBox { width: 44; height: 44; radius: 999; circle: true }
            }
        }
        Item {
            width: parent.width
            height: 14
            LayoutMirroring.enabled: page._desktop ? false : undefined
            LayoutMirroring.childrenInherit: true

            Row {
                x: 16
                spacing: 16

                Repeater {
                    model: 3
                    delegate: CvShimmerBox { width: 62; height: 14; radius: 8 }
                }
            }
        }
        SkeletonGrid {
            x: 16
            width: parent.width - 32
            count: 8
            aspect: 0.72
        }
    }
}
