import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Detail

// The music-video page, pushed over the post page without a location of its own: on black, the
// video in its aspect ratio (drawn from the start of loading, under the spinner), the failure with
// its retry, and the overlay of controls while it is shown, loading or failed. A tap on the video
// shows the hidden overlay.
Rectangle {
    id: screen
    objectName: "videoPlayerScreen"

    // VideoSource records, in the post's order: a route argument, which reaches the page untyped.
    property var sources: []
    property string title

    readonly property VideoPlayerState video: VideoPlayerState {
        host: screen
        sources: screen.sources
    }
    readonly property bool _overlay: screen.video.controlsVisible || !screen.video.ready || screen.video.error !== ""

    color: "black"

    // Made once the window is known to draw with OpenGL. It stays in the scene while the source
    // loads and after a failure, only unseen, because its renderer must sync to let go of a
    // player's render context.
    Loader {
        anchors.fill: parent
        active: screen.video.drawsVideo
        sourceComponent: Component {
            Item {
                MpvVideoView {
                    id: view
                    objectName: "videoView"
                    // qmllint disable unqualified
                    readonly property real ratio: screen.video.surface ? screen.video.surface.aspectRatio : 0
                    anchors.centerIn: parent
                    width: view.ratio > 0 ? Math.min(parent.width, parent.height * view.ratio) : parent.width
                    height: view.ratio > 0 ? view.width / view.ratio : parent.height
                    opacity: screen.video.error === "" ? 1 : 0
                    player: screen.video.surface

                    MouseArea {
                        anchors.fill: parent
                        enabled: screen.video.ready
                        onClicked: screen.video.toggleControls()
                    }
                    // qmllint enable unqualified
                }
            }
        }
    }
    CvSpinner {
        objectName: "videoLoading"
        anchors.centerIn: parent
        width: 40
        height: 40
        visible: screen.video.error === "" && !screen.video.ready
    }
    CvEmptyState {
        objectName: "videoError"
        anchors.fill: parent
        visible: screen.video.error !== ""
        icon: "videocam_off"
        title: screen.video.error
        actionLabel: screen.video.retryText
        action: screen.video.canRetry && !screen.video.noOpenGl ? () => screen.video.retry() : null
    }
    VideoControls {
        anchors.fill: parent
        visible: screen._overlay
        title: screen.title
        page: screen.video
        player: screen.video.player
        backOnly: screen.video.noOpenGl
    }
}
