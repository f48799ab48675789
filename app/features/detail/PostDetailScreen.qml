import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Detail

// The page of one post (/post/<id>): a skeleton while it loads, the failure's message with a retry,
// the official playlist page in its place for a playlist post, and the post's body otherwise. A post
// of one playable track shows the skeleton and, once after its first frame, puts the player in the
// page's place and plays that track.
Rectangle {
    id: screen
    objectName: "postDetailScreen"

    property int postId: 0

    readonly property PostDetailState page: PostDetailState { postId: screen.postId }
    readonly property bool desktop: Breakpoints.isDesktopShell(screen.Window.width)

    color: CvThemeContext.palette.background

    SkeletonDetailPage {
        anchors.fill: parent
        visible: screen.page.view === PostDetailState.Skeleton || screen.page.view === PostDetailState.SinglePlay
    }
    Item {
        objectName: "postFailure"
        anchors.fill: parent
        visible: screen.page.view === PostDetailState.Failure

        CvCircleBack {
            anchors.top: parent.top
            anchors.topMargin: 8
            // The leading edge: the right, once the layout is mirrored.
            anchors.left: parent.left
            anchors.leftMargin: 12
            visible: !screen.desktop
        }
        CvEmptyState {
            anchors.fill: parent
            anchors.topMargin: 56
            icon: "cloud_off"
            title: screen.page.errorText
            action: () => screen.page.reload()
        }
    }
    Loader {
        anchors.fill: parent
        active: screen.page.view === PostDetailState.Playlist
        sourceComponent: Component {
            PlaylistScreen {
                playlistId: screen.postId // qmllint disable unqualified
            }
        }
    }
    Loader {
        anchors.fill: parent
        active: screen.page.view === PostDetailState.Body
        sourceComponent: Component {
            PostBody {
                page: screen.page // qmllint disable unqualified
                desktop: screen.desktop // qmllint disable unqualified
            }
        }
    }
    AfterFirstFrame {
        armed: screen.page.singlePlayScheduled
        onFire: screen.page.playSingle()
    }
}
