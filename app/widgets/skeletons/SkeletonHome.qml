import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The placeholder of the home page.
Flickable {
    id: page
    objectName: "skeletonHome"

    readonly property bool _desktop: Breakpoints.isDesktopShell(Window.window ? Window.width : width)

    contentHeight: column.height
    clip: true

    Column {
        id: column
        width: page.width
        spacing: 8
        topPadding: 16

        CvShimmerBox {
            x: 16
            width: parent.width - 32
            height: page._desktop ? 300 : 132
            radius: 16
        }
        SkeletonHeader { width: parent.width }
        SkeletonCardRow { width: parent.width }
        SkeletonHeader { width: parent.width }
        SkeletonTrackList { width: parent.width; count: 4; ltr: true }
        SkeletonHeader { width: parent.width }
        SkeletonCardRow { width: parent.width; circle: true; compact: true }
    }
}
