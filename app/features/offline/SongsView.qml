pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Offline

// A list of music files, one row each, or the empty text under a crossed-out search when there is
// none.
Item {
    id: view
    objectName: "offlineSongsView"

    // A list model of DeviceTrackRow records.
    required property QtObject rows
    required property int count
    required property string emptyText

    readonly property CvNumberFormatting numbers: CvNumberFormatting {}

    CvEmptyState {
        objectName: "offlineSongsEmpty"
        anchors.fill: parent
        visible: view.count === 0
        icon: "search_off"
        title: view.emptyText
    }
    ListView {
        id: list
        objectName: "offlineSongsList"
        anchors.fill: parent
        visible: view.count > 0
        clip: true
        model: view.rows
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        delegate: DeviceTrackTile {
            required property deviceTrackRow record
            width: list.width
            row: record
            list: view.rows
            latinDigits: view.numbers.cvLatinDigits
        }
        // Room for the player bar and the floating button under the last row.
        bottomMargin: 96
    }
}
