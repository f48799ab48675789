import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Reels

// A reel's video on black: the poster, with a small spinner until the page's player is ready, then
// the video covering the box and, while it is paused, a large play icon. The view draws the
// page's player from its opening on, under the poster, because the player's opening waits for the
// view. A tap plays or pauses a ready player. Where the window cannot draw video the poster stays,
// with a note instead of the spinner.
Rectangle {
    id: video
    objectName: "reelVideo"

    // The Release.
    property var reel
    property int index: -1
    property ReelsScreenState page
    // Only the video of the layout shown binds a view to the player.
    property bool active: true

    readonly property VideoPlayer player: video.page && video.page.playersRevision >= 0 ? video.page.playerAt(video.index) : null
    readonly property VideoPlayer surface: video.page && video.page.playersRevision >= 0 ? video.page.surfaceAt(video.index) : null
    readonly property bool ready: video.player !== null && video.player.initialised
    readonly property bool playing: video.ready && video.player.playing

    color: "black"
    clip: true

    Loader {
        anchors.fill: parent
        active: video.active && video.page !== null && video.page.drawsVideo
        sourceComponent: Component {
            Item {
                MpvVideoView {
                    objectName: "reelVideoView"
                    // qmllint disable unqualified
                    readonly property size cover: ReelRules.coverSize(parent.width, parent.height, video.surface ? video.surface.aspectRatio : 0)
                    anchors.centerIn: parent
                    width: cover.width
                    height: cover.height
                    player: video.active ? video.surface : null
                    // qmllint enable unqualified
                }
            }
        }
    }
    CvImage {
        objectName: "reelPoster"
        anchors.fill: parent
        visible: !video.ready
        placeholderIcon: "play_circle"
        source: video.reel ? video.reel.poster : ""
    }
    CvSpinner {
        objectName: "reelLoading"
        anchors.centerIn: parent
        width: 28
        height: 28
        visible: !video.ready && !(video.page && video.page.noOpenGl)
    }
    Text {
        objectName: "reelNoVideo"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: video.page !== null && video.page.noOpenGl
        text: video.page ? video.page.noOpenGlText : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 13 * CvTextScale.factor
        color: "white"
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.6)
    }
    CvIcon {
        objectName: "reelPaused"
        anchors.centerIn: parent
        visible: video.ready && !video.playing
        name: "play_arrow"
        rounded: true
        size: 64
        color: Qt.rgba(1, 1, 1, 0.9)
    }
    MouseArea {
        anchors.fill: parent
        enabled: video.ready
        onClicked: video.page.togglePlay(video.index)
    }
}
