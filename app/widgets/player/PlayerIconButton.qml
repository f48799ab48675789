import QtQuick
import Lirafon.Widgets

// A bare icon button of the player's bars: the glyph in the middle of a 48-pixel square and its
// tooltip while the pointer rests on it.
Item {
    id: button

    property string glyph
    property real iconSize: 24
    property color color: "white"
    property string tooltip
    signal tapped()

    implicitWidth: 48
    implicitHeight: 48

    CvIcon {
        anchors.centerIn: parent
        name: button.glyph
        size: button.iconSize
        color: button.color
    }
    CvTapArea {
        id: area
        radius: Math.min(width, height) / 2
        anchors.fill: parent
        onTapped: button.tapped()
    }
    CvToolTip {
        text: button.tooltip
        shown: area.containsMouse && button.tooltip !== ""
    }
}
