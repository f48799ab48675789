import QtQuick
import Lirafon.Widgets

// The placeholder of a release, artist or playlist page.
Flickable {
    id: page
    objectName: "skeletonDetailPage"

    contentHeight: column.height
    clip: true

    Column {
        id: column
        width: page.width
        spacing: 12
        topPadding: 24

        CvShimmerBox {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 190
            height: 190
            radius: 16
        }
        CvShimmerBox {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            height: 16
            radius: 8
        }
        CvShimmerBox {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 12
            radius: 8
        }
        SkeletonTrackList { width: parent.width; count: 6; ltr: true }
    }
}
