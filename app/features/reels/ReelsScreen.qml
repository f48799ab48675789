import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Reels

// The reels page (/reels, /reels/<id>): on black, one reel per page of a vertical pager, under a
// transparent bar with the title and the sound switch; a spinner while the feed loads, its failure
// with a retry, or a note when there are no reels.
Rectangle {
    id: screen
    objectName: "reelsScreen"

    // From the route: the artist whose reels are shown (0: all reels) and the reel to open first.
    property real artistId: 0
    property real reelId: 0

    readonly property ReelsScreenState page: ReelsScreenState {
        host: screen
        shown: screen.visible
        artistId: screen.artistId
        initialId: screen.reelId
    }

    color: "black"

    CvSpinner {
        objectName: "reelsLoading"
        anchors.centerIn: parent
        width: 40
        height: 40
        visible: screen.page.view === ReelsScreenState.Loading
    }
    CvEmptyState {
        objectName: "reelsFailure"
        anchors.fill: parent
        visible: screen.page.view === ReelsScreenState.Failure
        icon: "cloud_off"
        title: screen.page.errorText
        action: () => screen.page.retry()
    }
    CvEmptyState {
        objectName: "reelsEmpty"
        anchors.fill: parent
        visible: screen.page.view === ReelsScreenState.Empty
        icon: "video_library"
        title: screen.page.emptyTitle
        subtitle: screen.page.emptySubtitle
    }
    // Made once, when the feed first has reels, and kept while the feed reloads.
    Loader {
        anchors.fill: parent
        active: screen.page.startPage >= 0
        visible: screen.page.view === ReelsScreenState.Feed
        sourceComponent: Component {
            ReelsPager {
                page: screen.page // qmllint disable unqualified
            }
        }
    }

    Item {
        id: bar
        objectName: "reelsBar"
        width: parent.width
        height: 56

        CvBackButton {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 11
            visible: Router.canPop
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            text: screen.page.title
            textFormat: Text.PlainText
            font.family: CvThemeContext.textTheme.titleMedium.font.family
            font.weight: Font.Bold
            font.pixelSize: 18 * CvTextScale.factor
            color: "white"
        }
        Rectangle {
            id: sound
            objectName: "reelsSound"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            width: 40
            height: 40
            radius: 20
            color: Qt.rgba(0, 0, 0, soundArea.pressed ? 0.5 : 0.3)

            CvIcon {
                objectName: "reelsSoundIcon"
                anchors.centerIn: parent
                name: screen.page.muted ? "volume_off" : "volume_up"
                size: 22
                color: "white"
            }
            CvTapArea {
                id: soundArea
                objectName: "reelsSoundArea"
                anchors.fill: parent
                radius: 20
                highlight: false
                onTapped: screen.page.toggleMuted()
            }
            CvToolTip {
                objectName: "reelsSoundTip"
                text: screen.page.muted ? screen.page.soundOnText : screen.page.muteText
                shown: soundArea.containsMouse
            }
        }
    }
}
