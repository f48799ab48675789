import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A round 34-pixel button of the desktop frame; without an action it is shown dimmed and does
// nothing.
Rectangle {
    id: button

    property string glyph
    property string tooltip
    // What the tooltip must not cover: the button, or the field it stands in.
    property Item tooltipAround: button
    property bool enabledAction: true
    // Mirrors the glyph in the right-to-left layout (arrows and chevrons).
    property bool mirrorGlyph: false
    signal tapped()

    implicitWidth: 34
    implicitHeight: 34
    radius: width / 2
    color: CvThemeContext.palette.panel
    border.width: 1
    border.color: Qt.alpha(CvThemeContext.palette.border, 0.5)

    CvMirroredIcon {
        anchors.centerIn: parent
        name: button.glyph
        size: 18
        mirrored: button.mirrorGlyph
        color: button.enabledAction ? CvThemeContext.palette.text : Qt.alpha(CvThemeContext.palette.textMuted, 0.4)
    }
    CvTapArea {
        id: area
        anchors.fill: parent
        radius: width / 2
        // A button without an action still shows its tooltip, but takes no focus and no taps.
        cursorShape: button.enabledAction ? Qt.PointingHandCursor : Qt.ArrowCursor
        activeFocusOnTab: button.enabledAction
        highlight: button.enabledAction
        onTapped: if (button.enabledAction) button.tapped()
    }
    CvToolTip {
        around: button.tooltipAround
        text: button.tooltip
        shown: area.containsMouse && button.tooltip !== ""
    }
}
