import QtQuick
import Lirafon.Core

Item {
    property int total: -1
    property int shown: tally.value

    function addFive() {
        tally.controller.add(5).then(function (result) { total = result; });
    }

    Holder {
        id: tally
        provider: "tallyProvider"
    }
}
