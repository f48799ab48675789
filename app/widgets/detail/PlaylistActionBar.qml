import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A playlist's actions, centred and wrapping: play from the first track, shuffle play, and, only
// while downloads are supported, download all.
Item {
    id: bar
    objectName: "playlistActionBar"

    // TrackLight records: a list model or an array.
    required property var tracks

    readonly property string shuffleTooltip: "پخش تصادفی"
    readonly property string downloadAllTooltip: "دانلود همه"
    readonly property Holder _downloadsSupported: Holder { provider: "downloadsSupportedProvider" }
    // Read from the holder, never from the button's own `visible`: that one is false while the bar
    // is hidden (a page still loading), and would keep the button away once the bar shows.
    readonly property bool _offersDownload: bar._downloadsSupported.value === true
    readonly property real _oneLine: play.implicitWidth + flow.spacing + shuffle.width
                                     + (bar._offersDownload ? flow.spacing + download.width : 0)

    implicitWidth: bar._oneLine
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: Math.min(bar.width, bar._oneLine)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20

        CvPlayButton {
            id: play
            objectName: "playlistPlay"
            onClicked: PlayActions.playAll(bar.tracks, 0)
        }
        Item {
            width: shuffle.width
            height: play.implicitHeight

            RowAction {
                id: shuffle
                objectName: "playlistShuffle"
                anchors.verticalCenter: parent.verticalCenter
                icon: "shuffle"
                label: bar.shuffleTooltip
                action: () => PlayActions.shufflePlay(bar, bar.tracks)
            }
        }
        Item {
            width: download.width
            height: play.implicitHeight
            visible: bar._offersDownload

            // All the tracks that have a source, with one quality for all.
            RowAction {
                id: download
                objectName: "playlistDownloadAll"
                anchors.verticalCenter: parent.verticalCenter
                icon: "download"
                label: bar.downloadAllTooltip
                action: () => DownloadActions.downloadAll(bar, bar.tracks)
            }
        }
    }
}
