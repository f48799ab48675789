pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core

// The post's genres as chips that open their terms, wrapping, 8 apart.
Flow {
    id: chips
    objectName: "genreChips"

    // Term records.
    required property var terms

    spacing: 8

    Repeater {
        model: chips.terms
        delegate: Rectangle {
            id: chip
            required property int index
            required property var record

            objectName: "genreChip" + index
            implicitWidth: label.implicitWidth + 28
            implicitHeight: label.implicitHeight + 14
            radius: height / 2
            color: area.containsMouse ? Qt.alpha(CvThemeContext.palette.secondary, 0.14) : CvThemeContext.palette.surface
            border.width: 1
            border.color: CvThemeContext.palette.border

            Text {
                id: label
                anchors.centerIn: parent
                text: chip.record.name
                textFormat: Text.PlainText
                font: CvThemeContext.theme.textTheme.labelLarge.font
                color: CvThemeContext.palette.text
            }
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: Deeplink.open(chip.record.deeplink)
            }
        }
    }
}
