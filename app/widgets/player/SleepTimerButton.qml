import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The sleep timer's button among the player's options. While a timer runs it shows the filled
// bedtime icon with the countdown in the accent; otherwise the outlined icon alone. Either opens
// the sleep sheet.
Item {
    id: button
    objectName: "sleepTimerButton"

    // The caller's: the sleep timer has an end time or stops at the end of the track.
    property bool active: false
    property real iconSize: 24

    implicitWidth: active ? Math.max(48, activeRow.implicitWidth + 24) : 48
    implicitHeight: active ? Math.max(40, activeRow.implicitHeight) : 48

    Row {
        id: activeRow
        anchors.centerIn: parent
        visible: button.active
        spacing: 6
        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "bedtime"
            rounded: true
            size: button.iconSize
            color: CvThemeContext.palette.accent
        }
        SleepCountdownLabel {
            objectName: "sleepTimerButtonCountdown"
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Poppins"
        }
    }
    CvIcon {
        objectName: "sleepTimerButtonIcon"
        anchors.centerIn: parent
        visible: !button.active
        name: "bedtime"
        size: button.iconSize
        color: CvThemeContext.palette.textMuted
    }
    CvTapArea {
        id: area
        radius: height / 2
        anchors.fill: parent
        onTapped: PlayerSheets.showSleepTimerSheet(button)
    }
    CvToolTip {
        text: PlayerTexts.sleepTimer
        shown: area.containsMouse
    }
}
