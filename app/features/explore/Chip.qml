import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One category chip of the see-all page: a pill with its label, filled with the accent colour
// when selected.
Rectangle {
    id: chip
    objectName: "seeAllChip"

    property string label
    property bool selected: false
    signal tapped()

    implicitWidth: text.implicitWidth + 32
    implicitHeight: text.implicitHeight + 16
    radius: height / 2
    color: chip.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.surface
    border.width: 1
    border.color: chip.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.border

    Text {
        id: text
        objectName: "seeAllChipLabel"
        anchors.centerIn: parent
        text: chip.label
        textFormat: Text.PlainText
        font.family: CvThemeContext.textTheme.labelLarge.font.family
        font.pixelSize: 13
        font.weight: Font.Medium
        color: chip.selected ? "white" : CvThemeContext.palette.textMuted
    }
    CvTapArea {
        radius: chip.radius
        anchors.fill: parent
        onTapped: chip.tapped()
    }
}
