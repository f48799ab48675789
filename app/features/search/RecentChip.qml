import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One recent search: a capsule with the term and a small cross. The cross deletes the term; a tap
// anywhere else on the chip searches for it.
Rectangle {
    id: chip
    objectName: "searchRecentChip"

    property string term
    signal tapped()
    signal deleted()

    implicitWidth: content.implicitWidth + 28
    implicitHeight: 36
    radius: height / 2
    color: CvThemeContext.palette.panel
    border.width: 1
    border.color: CvThemeContext.palette.border

    CvTapArea {
        radius: chip.radius
        anchors.fill: parent
        onTapped: chip.tapped()
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        Text {
            objectName: "searchRecentChipTerm"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.term
            textFormat: Text.PlainText
            font.family: CvThemeContext.textTheme.labelLarge.font.family
            font.pixelSize: 13 * CvTextScale.factor
            font.weight: Font.Medium
            color: CvThemeContext.palette.text
        }
        CvIcon {
            objectName: "searchRecentChipDelete"
            anchors.verticalCenter: parent.verticalCenter
            name: "close"
            size: 14
            color: CvThemeContext.palette.textMuted

            // Over the chip's own tap area, so that the cross takes its taps alone.
            CvTapArea {
                radius: width / 2
                anchors.fill: parent
                anchors.margins: -6
                onTapped: chip.deleted()
            }
        }
    }
}
