import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The sleep sheet's header: the close button at the start, then, at the end, the countdown while a
// timer runs, the title and the bedtime icon.
Item {
    id: header
    objectName: "sleepSheetHeader"

    property bool active: false
    signal closeRequested()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: 48

    PlayerIconButton {
        objectName: "sleepSheetClose"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        glyph: "close"
        iconSize: 22
        color: CvThemeContext.palette.text
        tooltip: PlayerTexts.close
        onTapped: header.closeRequested()
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        layoutDirection: Qt.RightToLeft
        spacing: 8
        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "bedtime"
            size: 20
            color: CvThemeContext.palette.textMuted
        }
        Text {
            objectName: "sleepSheetTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: PlayerTexts.sleepTimer
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.titleMedium.font
            color: CvThemeContext.palette.text
        }
        Item {
            width: 4
            height: 1
            visible: header.active
        }
        SleepCountdownLabel {
            anchors.verticalCenter: parent.verticalCenter
            visible: header.active && text !== ""
        }
    }
}
