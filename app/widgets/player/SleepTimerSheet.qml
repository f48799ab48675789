pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The sleep timer's choices: off, a timed stop of 5 to 60 minutes, or the end of the track. A
// choice goes to the handler and closes the sheet; the handler's state selects the row.
CvBottomSheet {
    id: sheet
    objectName: "sleepTimerSheet"

    readonly property SleepTimerState _timer: SleepTimerState {}
    readonly property var _minutes: [5, 10, 15, 30, 45, 60]

    maxHeight: parent ? parent.height * 0.78 : 0

    function choose(minutes, atTrackEnd) {
        PlayActions.setSleepTimer(minutes, atTrackEnd)
        sheet.close()
    }

    SleepSheetHeader {
        active: sheet._timer.active
        onCloseRequested: sheet.close()
    }
    Text {
        objectName: "sleepCaption"
        width: parent ? parent.width : 0
        leftPadding: 20
        rightPadding: 20
        bottomPadding: 4
        text: PlayerTexts.sleepCaption
        textFormat: Text.PlainText
        font.family: CvThemeContext.textTheme.bodySmall.font.family
        font.pixelSize: 12.5 * CvTextScale.factor
        color: CvThemeContext.palette.textMuted
    }
    SleepOption {
        label: PlayerTexts.sleepOff
        selected: !sheet._timer.active
        onChosen: sheet.choose(0, false)
    }
    Repeater {
        model: sheet._minutes
        SleepOption {
            required property int modelData
            label: modelData + PlayerTexts.minutesSuffix
            selected: sheet._timer.totalMinutes === modelData
            onChosen: sheet.choose(modelData, false)
        }
    }
    SleepOption {
        label: PlayerTexts.sleepAtTrackEnd
        selected: sheet._timer.atTrackEnd
        onChosen: sheet.choose(0, true)
    }
    Item {
        width: 1
        height: 12
    }
}
