import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A track row's download action: "دانلود شده" without a tap while the track has a finished
// download, otherwise "دانلود", which asks for the quality and downloads the track. It follows the
// download database as it changes.
RowAction {
    id: button
    objectName: "trackRowDownload"

    // A TrackLight.
    required property var track

    DownloadedTrack {
        id: copy
        postId: button.track.postId
        trackIndex: button.track.trackIndex
    }

    icon: copy.downloaded ? "check_circle" : "download"
    label: copy.downloaded ? TrackMenuActions.downloaded : TrackMenuActions.download
    color: copy.downloaded ? CvThemeContext.palette.secondary : CvThemeContext.palette.textMuted
    action: copy.downloaded ? null : () => DownloadActions.downloadTrack(button, button.track)
}
