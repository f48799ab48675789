pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets

// The tracks of a library list, each playing the whole list from itself, over the empty panel
// while the list has none; a track without a source keeps its lock mark.
Item {
    id: view

    required property HolderModel tracks
    property bool numbered: false
    property string emptyIcon
    property string emptyTitle
    property string emptyText
    // Below the last row (the history's clear button); the list's own room for the player bar
    // follows it.
    property Component footer: null
    readonly property alias list: rows

    ListView {
        id: rows
        anchors.fill: parent
        model: view.tracks.model
        bottomMargin: 96
        boundsBehavior: Flickable.DragOverBounds
        footer: rows.count > 0 ? view.footer : null
        // A slot around the row: TrackRow has an `index` of its own, the number it shows.
        delegate: Item {
            id: slot
            required property int index
            required property trackLight record

            width: ListView.view.width
            height: row.height

            TrackRow {
                id: row
                objectName: "libraryTrack" + slot.index
                width: slot.width
                track: slot.record
                index: view.numbered ? slot.index + 1 : -1
                onTapped: PlayActions.playAll(view.tracks.model, slot.index)
            }
        }
    }
    // Made only while the list has no rows: a long list would otherwise lay out the panel's texts
    // and button before its first frame, for nothing. A repeater rather than a Loader: Qt 6.4's
    // Loader cannot make a component bound to its file.
    Repeater {
        model: rows.count === 0 ? 1 : 0
        delegate: CvEmptyState {
            objectName: "libraryTracksEmpty"
            width: view.width
            height: view.height
            icon: view.emptyIcon
            title: view.emptyTitle
            subtitle: view.emptyText
        }
    }
}
