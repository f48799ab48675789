pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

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
            color: CvThemeContext.palette.surface
            border.width: 1
            border.color: CvThemeContext.palette.border

            Text {
                id: label
                anchors.centerIn: parent
                text: chip.record.name
                textFormat: Text.PlainText
                font: CvThemeContext.textTheme.labelLarge.font
                color: CvThemeContext.palette.text
            }
            CvTapArea {
                anchors.fill: parent
                radius: chip.radius
                onTapped: Deeplink.open(chip.record.deeplink)
            }
        }
    }
}
