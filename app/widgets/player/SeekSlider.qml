import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// A seek slider in milliseconds, left to right whatever the interface direction. It follows the
// playing position unless the thumb is held, and seeks only on the user's moves, never on the
// position it is given; without a duration it is disabled.
Slider {
    id: slider
    objectName: "seekSlider"

    property real positionMs: 0
    // 0 while the duration is unknown.
    property real durationMs: 0
    property real thumbRadius: 5
    property real overlayRadius: 12

    readonly property real _shownPosition: durationMs > 0 ? Math.max(0, Math.min(positionMs, durationMs)) : 0

    LayoutMirroring.enabled: false
    from: 0
    to: durationMs > 0 ? durationMs : 1
    enabled: durationMs >= 1
    live: true
    padding: overlayRadius - thumbRadius
    implicitHeight: 2 * overlayRadius

    function _follow() {
        if (!slider.pressed)
            slider.value = slider._shownPosition
    }
    on_ShownPositionChanged: slider._follow()
    onToChanged: slider._follow()
    onPressedChanged: slider._follow()
    Component.onCompleted: slider._follow()
    onMoved: PlayActions.seek(Math.round(slider.value))

    background: Item {
        x: slider.leftPadding
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.availableWidth
        height: 3

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Qt.alpha(CvThemeContext.palette.textMuted, 0.3)
        }
        Rectangle {
            objectName: "seekSliderPlayed"
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: slider.enabled ? CvThemeContext.palette.accent : Qt.alpha(CvThemeContext.palette.textMuted, 0.5)
        }
    }
    handle: Item {
        x: slider.leftPadding + slider.visualPosition * slider.availableWidth - width / 2
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: 2 * slider.overlayRadius
        height: 2 * slider.overlayRadius

        Rectangle {
            anchors.centerIn: parent
            width: 2 * slider.overlayRadius
            height: width
            radius: width / 2
            color: CvThemeContext.palette.accent
            opacity: slider.pressed ? 0.16 : slider.hovered ? 0.08 : 0
        }
        Rectangle {
            anchors.centerIn: parent
            visible: slider.enabled
            width: 2 * slider.thumbRadius
            height: width
            radius: width / 2
            color: CvThemeContext.palette.accent
        }
        CvFocusRing {
            anchors.fill: parent
            visible: slider.visualFocus
            radius: width / 2
        }
    }
}
