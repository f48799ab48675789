import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The vertical dots that open a menu (or another glyph of a header's bar): in a header's bar or
// corner, or at the end of a track row. Disabled, it is dimmed and takes no taps.
Item {
    id: button
    objectName: "moreButton"

    property string glyph: "more_vert"
    property real size: 24
    property string tooltip
    property color color: CvThemeContext.palette.textMuted
    signal tapped()

    implicitWidth: size + 16
    implicitHeight: size + 16

    CvIcon {
        anchors.centerIn: parent
        name: button.glyph
        size: button.size
        color: button.color
        opacity: button.enabled ? 1 : 0.4
    }
    CvTapArea {
        id: area
        radius: width / 2
        anchors.fill: parent
        onTapped: button.tapped()
    }
    CvToolTip {
        text: button.tooltip
        shown: button.enabled && area.containsMouse && button.tooltip !== ""
    }
}
