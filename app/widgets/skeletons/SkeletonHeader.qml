import QtQuick
import Lirafon.Widgets

// The placeholder of a section title, at the left.
Item {
    implicitHeight: 15 + 24
    LayoutMirroring.enabled: false

    CvShimmerBox {
        x: 16
        y: 12
        width: 130
        height: 15
        radius: 8
    }
}
