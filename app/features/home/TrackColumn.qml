pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets

// The section's tracks as numbered rows from 1; a tap on a row plays the whole column from it.
Column {
    id: column
    objectName: "trackColumn"

    // The section's TrackLight records.
    property var tracks

    Repeater {
        model: column.tracks
        delegate: Item {
            id: slot
            required property trackLight record
            required property int index
            width: column.width
            height: row.height

            TrackRow {
                id: row
                objectName: "trackColumnRow"
                width: slot.width
                index: slot.index + 1
                track: slot.record
                onTapped: PlayActions.playAll(column.tracks, slot.index)
            }
        }
    }
}
