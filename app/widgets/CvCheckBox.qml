import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// A check box in the client's look: a rounded box at the start of the row, filled with the accent
// and ticked when checked, and the text beside it, wrapping.
CheckBox {
    id: box
    objectName: "cvCheckBox"

    padding: 0
    spacing: 12

    indicator: Rectangle {
        objectName: "cvCheckBoxBox"
        implicitWidth: 22
        implicitHeight: 22
        x: box.mirrored ? box.width - width - box.rightPadding : box.leftPadding
        y: box.topPadding + (box.availableHeight - height) / 2
        radius: 6
        color: box.checked ? CvThemeContext.palette.accent : "transparent"
        border.width: box.checked ? 0 : 2
        border.color: box.visualFocus ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted

        CvIcon {
            anchors.centerIn: parent
            visible: box.checked
            name: "check"
            size: 18
            color: "white"
        }
    }
    contentItem: Text {
        // The box's room at the start; paddings do not follow the layout's direction.
        leftPadding: box.mirrored ? 0 : box.indicator.width + box.spacing
        rightPadding: box.mirrored ? box.indicator.width + box.spacing : 0
        text: box.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        font: CvThemeContext.textTheme.bodyMedium.font
        color: CvThemeContext.palette.text
    }
}
