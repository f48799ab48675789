import QtQuick
import Lirafon.Core

// The sleep timer as its views read it; off while the handler has told nothing yet.
QtObject {
    readonly property var _value: timer.value
    readonly property bool active: _value ? _value.active : false
    readonly property bool atTrackEnd: _value ? _value.atTrackEnd : false
    // The chosen length in whole minutes; -1 without a timed stop.
    readonly property int totalMinutes: _value ? _value.totalMinutes : -1

    property Holder timerHolder: Holder {
        id: timer
        provider: "sleepTimerProvider"
    }
}
