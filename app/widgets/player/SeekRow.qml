import QtQuick
import QtQuick.Layouts
import Lirafon.Core

// The desktop bar's seek row, left to right whatever the interface direction: the position, the
// slider and the duration.
RowLayout {
    id: row
    objectName: "seekRow"

    readonly property Holder _position: Holder { provider: "playerPositionProvider" }
    readonly property real positionMs: _position.value ? _position.value.positionMs : 0
    readonly property real durationMs: _position.value && _position.value.durationMs ? _position.value.durationMs : 0
    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}

    spacing: 0
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Text {
        objectName: "seekRowPosition"
        Layout.preferredWidth: 44
        text: row._numbers.cvDuration(row.positionMs)
        horizontalAlignment: Text.AlignHCenter
        font: CvThemeContext.textTheme.labelSmall.font
        color: CvThemeContext.palette.textMuted
    }
    SeekSlider {
        Layout.fillWidth: true
        positionMs: row.positionMs
        durationMs: row.durationMs
        thumbRadius: 5
        overlayRadius: 12
    }
    Text {
        objectName: "seekRowDuration"
        Layout.preferredWidth: 44
        text: row._numbers.cvDuration(row.durationMs)
        horizontalAlignment: Text.AlignHCenter
        font: CvThemeContext.textTheme.labelSmall.font
        color: CvThemeContext.palette.textMuted
    }
}
