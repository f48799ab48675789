import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One radio row of the quality sheet: a title, an optional subtitle and the radio mark.
Item {
    id: option
    objectName: "qualityOption"

    // The quality's key, "" for automatic choice.
    property string key
    property string title
    property string subtitle
    property bool selected: false
    signal chosen()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: Math.max(52, texts.implicitHeight + 16)

    CvTapArea {
        id: area
        anchors.fill: parent
        onTapped: option.chosen()
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 16

        Rectangle {
            objectName: "qualityOptionMark"
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 10
            color: "transparent"
            border.width: 2
            border.color: option.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
            Rectangle {
                anchors.centerIn: parent
                visible: option.selected
                width: 10
                height: 10
                radius: 5
                color: CvThemeContext.palette.accent
            }
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - 16
            spacing: 2
            Text {
                objectName: "qualityOptionTitle"
                width: parent.width
                // At the row's start beside the mark, whatever the script ("MP3 128" too).
                horizontalAlignment: Text.AlignLeft
                text: option.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: CvThemeContext.textTheme.bodyLarge.font.family
                font.pixelSize: 14.5 * CvTextScale.factor
                color: CvThemeContext.palette.text
            }
            Text {
                objectName: "qualityOptionSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                visible: option.subtitle !== ""
                text: option.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: CvThemeContext.textTheme.bodySmall.font.family
                font.pixelSize: 12.5 * CvTextScale.factor
                color: CvThemeContext.palette.textMuted
            }
        }
    }
}
