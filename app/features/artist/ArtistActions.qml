import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Artist

// The artist's action row: play the top tracks, follow, and the more menu. On the desktop shell it
// reads left to right with a compact play button and the actions kept to the start; elsewhere it
// follows the page and the play button takes the width left.
Item {
    id: actions
    objectName: "artistActions"

    required property ArtistScreenState page
    // The Artist.
    required property var artist
    property bool desktop: false

    signal moreRequested()

    implicitHeight: row.implicitHeight + (actions.desktop ? 16 + 8 : 16)
    LayoutMirroring.enabled: !actions.desktop
    LayoutMirroring.childrenInherit: true

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: actions.desktop ? 40 : 16
        anchors.rightMargin: actions.desktop ? 40 : 16
        y: actions.desktop ? 16 : 8
        spacing: 0

        CvPlayButton {
            objectName: "artistPlay"
            label: actions.page.playLabel
            wide: !actions.desktop
            onClicked: PlayActions.playAll(actions.page.topTracks, 0)
        }
        Item { implicitWidth: 14 }
        FollowButton {
            termId: actions.artist ? actions.artist.id : 0
            following: actions.artist ? actions.artist.isFollowed : false
        }
        Item { implicitWidth: 8 }
        RowAction {
            objectName: "artistMore"
            icon: "more_vert"
            label: actions.page.moreLabel
            action: () => actions.moreRequested()
        }
        Item {
            visible: actions.desktop
            Layout.fillWidth: true
        }
    }
}
