import QtQuick
import Lirafon.Widgets

// What a CvTapArea shows over its whole item while hovered, pressed or focused: the veil and the
// focus ring. The area makes it, as its own child, only while it shows something, and lays it over
// the item beside the area's other siblings, also where the area lies under parts of the item that
// take their own taps.
Item {
    id: veil
    required property CvTapArea area

    parent: area.parent
    x: area.x
    y: area.y
    z: 100
    width: area.width
    height: area.height

    Rectangle {
        objectName: "cvTapHighlight"
        anchors.fill: parent
        visible: opacity > 0
        // Rounded only while shown: the software renderer draws the corners of every rectangle,
        // hidden or clear ones too.
        radius: visible ? veil.area.radius : 0
        color: veil.area.highlightColor
        opacity: !veil.area.highlight || !veil.area.enabled ? 0 : veil.area.pressed ? 0.14 : veil.area.containsMouse ? 0.06 : 0
    }
    CvFocusRing {
        anchors.fill: parent
        radius: visible ? veil.area.radius : 0
        visible: veil.area.activeFocus
    }
}
