import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A track row's download action. Shown only while downloads are offered, which needs the download
// service; that service gives it the downloaded state and the tap.
RowAction {
    objectName: "trackRowDownload"

    icon: "download"
    label: TrackMenuActions.download
    color: CvThemeContext.palette.textMuted
}
