import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// An on/off switch of the theme: an accent track with the knob at the end side while on, a muted
// track with the knob at the start side while off, so that it reads the same way in both
// directions.
Switch {
    id: control

    implicitWidth: 44
    implicitHeight: 28
    padding: 0
    spacing: 0

    indicator: Rectangle {
        x: (control.width - width) / 2
        y: (control.height - height) / 2
        width: 40
        height: 22
        radius: height / 2
        color: control.checked ? CvThemeContext.palette.accent : Qt.alpha(CvThemeContext.palette.textMuted, 0.35)
        opacity: control.enabled ? 1 : 0.5
        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            readonly property real start: 2
            readonly property real end: parent.width - width - 2
            // Mirrored, the end side is the left one.
            x: control.checked !== control.mirrored ? end : start
            y: 2
            width: 18
            height: 18
            radius: 9
            color: "white"
            Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
        }
        CvFocusRing {
            anchors.fill: parent
            anchors.margins: -3
            visible: control.visualFocus
            radius: height / 2
        }
    }
    contentItem: Item {}
}
