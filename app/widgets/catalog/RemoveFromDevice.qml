import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The track menu's "حذف از دستگاه": shown only while the track has a finished download; a tap
// removes it (file, row and report) and then runs `removedAction`. A failed removal runs nothing.
TrackMenuRow {
    id: row

    // A TrackLight.
    required property var track
    property var removedAction: null
    readonly property bool downloaded: copy.downloaded

    DownloadedTrack {
        id: copy
        postId: row.track.postId
        trackIndex: row.track.trackIndex
    }

    entry: "removeFromDevice"
    visible: downloaded
    icon: "delete"
    iconColor: CvThemeContext.colorScheme.error
    labelColor: CvThemeContext.colorScheme.error
    label: TrackMenuActions.removeFromDevice
    onTapped: DownloadRows.removeThen(copy.row, row.removedAction)
}
