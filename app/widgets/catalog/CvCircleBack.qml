import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The round back button over a page hero without an app bar: it leaves the page (back to the
// page beneath, or home from a page opened alone).
Rectangle {
    id: back
    objectName: "cvCircleBack"

    implicitWidth: 40
    implicitHeight: 40
    width: 40
    height: 40
    radius: 20
    color: Qt.rgba(0, 0, 0, 0.35)

    CvMirroredIcon {
        anchors.centerIn: parent
        // chevron_left, mirrored: it points to the right, the way back in this layout.
        name: "chevron_left"
        size: 24
        color: "white"
    }
    CvTapArea {
        id: area
        radius: back.radius
        anchors.fill: parent
        onTapped: Router.leave()
    }
    CvToolTip {
        around: back
        text: "بازگشت"
        shown: area.containsMouse
    }
}
