import QtQuick
import Lirafon.Core

// What is left of the sleep timer: the remaining time of a timed stop, "تا پایان ترک" for a stop
// at the end of the track, or nothing (taking no space).
Text {
    id: label
    objectName: "sleepCountdownLabel"

    readonly property SleepTimerState _timer: SleepTimerState {}
    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}
    readonly property Holder _remaining: Holder { provider: "sleepRemainingProvider" }

    visible: text !== ""
    text: typeof _remaining.value === "number" ? _numbers.cvDuration(_remaining.value)
                                                : _timer.atTrackEnd ? PlayerTexts.untilTrackEnd : ""
    textFormat: Text.PlainText
    color: CvThemeContext.palette.accent
    font.family: CvThemeContext.textTheme.bodySmall.font.family
    font.pixelSize: 12.5 * CvTextScale.factor
}
