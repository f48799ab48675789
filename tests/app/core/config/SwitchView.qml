import QtQuick
import Lirafon.Core

// A settings row as a screen would build it: shows the holder's value and sets it.
Item {
    property bool done: false
    property var shown: scale.value

    function choose(value) {
        scale.controller.set(value).then(function () { done = true; });
    }

    Holder {
        id: scale
        provider: "textScaleProvider"
    }
}
