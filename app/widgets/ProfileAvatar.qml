import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A round avatar: the picture when there is one, else the initials in white on the brand gradient.
Item {
    id: avatarItem
    objectName: "profileAvatar"

    property string avatar
    property string initials
    property real size: 30

    width: size
    height: size

    CvImage {
        anchors.fill: parent
        visible: avatarItem.avatar !== ""
        source: avatarItem.avatar
        circle: true
        placeholderIcon: "person"
    }
    Item {
        anchors.fill: parent
        visible: avatarItem.avatar === ""

        CvGradientFill {
            anchors.fill: parent
            radius: width / 2
        }
        Text {
            objectName: "profileAvatarInitials"
            anchors.centerIn: parent
            text: avatarItem.initials
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: avatarItem.size * 0.36
            font.weight: Font.DemiBold
        }
    }
}
