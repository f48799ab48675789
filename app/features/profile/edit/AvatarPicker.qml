import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The profile picture of the edit page: the avatar, dimmed with a spinner over it while busy, a
// camera button on its bottom-left corner to choose another, and under it "حذف عکس" when there is
// a picture to remove.
Column {
    id: picker
    objectName: "avatarPicker"

    required property var user
    property bool busy: false
    // Whether the user has a picture to remove.
    property bool removable: false
    signal pickRequested()
    signal removeRequested()

    readonly property string removeLabel: "حذف عکس"

    spacing: 4

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 104
        height: 104

        ProfileAvatar {
            objectName: "editAvatar"
            anchors.fill: parent
            size: 104
            avatar: picker.user ? picker.user.avatar : ""
            initials: picker.user ? picker.user.initials : ""
            opacity: picker.busy ? 0.4 : 1
        }
        CvSpinner {
            objectName: "avatarSpinner"
            anchors.centerIn: parent
            visible: picker.busy
            color: CvThemeContext.palette.accent
        }
        Rectangle {
            objectName: "avatarPick"
            // The bottom-left corner whichever way the page reads.
            LayoutMirroring.enabled: false
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: 34
            height: 34
            radius: 17
            color: CvThemeContext.palette.accent

            CvIcon {
                anchors.centerIn: parent
                name: "photo_camera"
                size: 18
                color: "white"
            }
            CvTapArea {
                anchors.fill: parent
                radius: 17
                onTapped: if (!picker.busy) picker.pickRequested()
            }
        }
    }
    CvButton {
        objectName: "avatarRemove"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: picker.removable
        kind: "text"
        icon: "delete_outline"
        label: picker.removeLabel
        enabled: !picker.busy
        onClicked: picker.removeRequested()
    }
}
