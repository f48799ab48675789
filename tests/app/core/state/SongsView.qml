import QtQuick
import Lirafon.Core

Item {
    property alias holder: songs
    property alias rows: rows
    property string firstTitle: songs.value ? songs.value[0].title : ""

    Holder {
        id: songs
        provider: "songsProvider"
        key: "pop"
    }
    Repeater {
        id: rows
        model: songs.value
        delegate: Item {}
    }
}
