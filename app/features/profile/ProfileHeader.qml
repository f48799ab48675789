import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Who is signed in: the picture or initials, the shown name, the mobile number or else the
// e-mail, and up to two lines of the description.
Item {
    id: header
    objectName: "profileHeader"

    // The signed-in AppUser.
    required property var user

    implicitHeight: Math.max(avatar.height, lines.implicitHeight) + 32

    ProfileAvatar {
        id: avatar
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 72
        avatar: header.user.avatar
        initials: header.user.initials
    }
    Column {
        id: lines
        anchors.left: avatar.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "profileName"
            width: parent.width
            text: header.user.shownName
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: CvThemeContext.textTheme.titleLarge.font.family
            font.pixelSize: CvThemeContext.textTheme.titleLarge.font.pixelSize
            font.weight: Font.Bold
            color: CvThemeContext.palette.text
        }
        Text {
            objectName: "profileContact"
            width: parent.width
            text: header.user.phone !== "" ? header.user.phone : header.user.email
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
        Text {
            objectName: "profileDescription"
            width: parent.width
            visible: header.user.description !== ""
            text: header.user.description
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
    }
}
