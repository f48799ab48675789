import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The full player's seek slider with the position under its left end and the duration under its
// right end, left to right whatever the interface direction.
Column {
    id: section
    objectName: "progressSection"

    readonly property Holder _position: Holder { provider: "playerPositionProvider" }
    readonly property real positionMs: _position.value ? _position.value.positionMs : 0
    readonly property real durationMs: _position.value && _position.value.durationMs ? _position.value.durationMs : 0
    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}
    readonly property font _labelFont: Qt.font({
        family: _numbers.cvLatinDigits ? "Poppins" : CvThemeContext.textTheme.bodySmall.font.family,
        pixelSize: CvThemeContext.textTheme.bodySmall.font.pixelSize
    })

    leftPadding: 20
    rightPadding: 20
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    SeekSlider {
        width: section.width - 40
        positionMs: section.positionMs
        durationMs: section.durationMs
        thumbRadius: 6
        overlayRadius: 14
    }
    Item {
        width: section.width - 40
        height: positionLabel.implicitHeight

        Text {
            id: positionLabel
            objectName: "progressPosition"
            anchors.left: parent.left
            anchors.leftMargin: 8
            text: section._numbers.cvDuration(section.positionMs)
            font: section._labelFont
            color: CvThemeContext.palette.textMuted
        }
        Text {
            objectName: "progressDuration"
            anchors.right: parent.right
            anchors.rightMargin: 8
            text: section._numbers.cvDuration(section.durationMs)
            font: section._labelFont
            color: CvThemeContext.palette.textMuted
        }
    }
}
