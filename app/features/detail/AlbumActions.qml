import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Detail

// The post's actions: play the whole post, download it (only while downloads are supported) and
// its heart with the post's favourite count. They wrap onto further lines when the width runs out,
// centred in the narrow layout and from the start in the desktop hero.
Item {
    id: actions
    objectName: "albumActions"

    required property PostDetailState page
    property bool inHero: false

    readonly property Holder _downloadsSupported: Holder { provider: "downloadsSupportedProvider" }
    readonly property real _oneLine: play.implicitWidth + (download.visible ? download.implicitWidth + flow.spacing : 0)
                                     + flow.spacing + heart.implicitWidth

    implicitWidth: actions._oneLine
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: Math.min(actions.width, actions._oneLine)
        anchors.horizontalCenter: actions.inHero ? undefined : parent.horizontalCenter
        spacing: 16

        CvPlayButton {
            id: play
            onClicked: actions.page.playAll()
        }
        CvOutlineButton {
            id: download
            objectName: "albumDownload"
            // The post's tracks, into the album's folder (PostDetailState.albumFolder).
            visible: actions._downloadsSupported.value === true
            icon: "download"
            label: actions.page.downloadLabel
            onClicked: DownloadActions.downloadAll(actions, actions.page.queue, actions.page.albumFolder)
        }
        Item {
            width: heart.implicitWidth
            height: play.implicitHeight

            FavoriteButton {
                id: heart
                objectName: "albumFavorite"
                anchors.verticalCenter: parent.verticalCenter
                album: true
                postId: actions.page.postId
                isFav: actions.page.isFav
                size: 22
                count: actions.page.favCount
            }
        }
    }
}
