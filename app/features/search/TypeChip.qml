import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One result-type chip: a capsule with its label, filled with the accent colour when selected.
Rectangle {
    id: chip
    objectName: "searchTypeChip"

    property string label
    property bool selected: false
    signal tapped()

    implicitWidth: text.implicitWidth + 32
    radius: height / 2
    color: chip.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.panel
    border.width: 1
    border.color: chip.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.border

    Text {
        id: text
        objectName: "searchTypeChipLabel"
        anchors.centerIn: parent
        text: chip.label
        textFormat: Text.PlainText
        font.family: CvThemeContext.textTheme.labelLarge.font.family
        font.pixelSize: 13 * CvTextScale.factor
        font.weight: chip.selected ? Font.DemiBold : Font.Medium
        color: chip.selected ? "white" : CvThemeContext.palette.textMuted
    }
    CvTapArea {
        radius: chip.radius
        anchors.fill: parent
        onTapped: chip.tapped()
    }
}
