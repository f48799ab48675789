pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Widgets

// The placeholder of a track list: a cover square and two bars per row, left to right when `ltr`.
Column {
    id: list
    objectName: "skeletonTrackList"

    property int count: 6
    property bool ltr: false
    readonly property real _windowWidth: Window.window ? Window.width : width

    LayoutMirroring.enabled: ltr ? false : undefined
    LayoutMirroring.childrenInherit: true
    spacing: 12
    topPadding: 8
    bottomPadding: 8

    Repeater {
        model: list.count

        delegate: Row {
            x: 16
            spacing: 12

            CvShimmerBox {
                width: 52
                height: 52
                radius: 8
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                CvShimmerBox {
                    width: list._windowWidth * 0.45
                    height: 12
                    radius: 8
                }
                CvShimmerBox {
                    width: list._windowWidth * 0.28
                    height: 10
                    radius: 8
                }
            }
        }
    }
}
