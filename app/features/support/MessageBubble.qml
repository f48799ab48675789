import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One message of a thread, or one piece of a long one: support's at the start with the writer's
// picture (or initial) and name, the user's at the end; as wide as its text, wrapping at the row's
// width. The first piece of a message carries its writer, the last its date; the pieces of one
// message stand close together, messages further apart.
Item {
    id: bubble
    objectName: "messageBubble"

    // A MessagePiece.
    required property var piece

    readonly property var message: piece.message
    readonly property CvNumberFormatting numbers: CvNumberFormatting {}
    readonly property bool staff: message.isAdmin
    readonly property real _leadWidth: staff ? 32 + 8 : 0
    readonly property real _maxBox: width - _leadWidth

    implicitHeight: Math.max(box.height, avatar.visible ? 32 : 0) + (piece.last ? 12 : 2)

    ProfileAvatar {
        id: avatar
        objectName: "messageAvatar"
        visible: bubble.staff && bubble.piece.first
        anchors.left: parent.left
        anchors.top: parent.top
        size: 32
        avatar: bubble.message.avatar
        initials: bubble.message.authorInitial
    }
    Rectangle {
        id: box
        objectName: "messageBox"
        // Support's messages at the start of the row, the user's at its end.
        anchors.left: bubble.staff ? parent.left : undefined
        anchors.leftMargin: bubble._leadWidth
        anchors.right: bubble.staff ? undefined : parent.right
        width: Math.min(bubble._maxBox, content.implicitWidth + 24)
        height: content.implicitHeight + 24
        radius: 16
        color: bubble.staff ? CvThemeContext.palette.surface : Qt.alpha(CvThemeContext.palette.accent, 0.14)
        border.width: 1
        border.color: Qt.alpha(CvThemeContext.palette.border, 0.4)

        // Each line starts where the reading does, however narrow it is beside the others.
        Column {
            id: content
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4

            Text {
                objectName: "messageAuthor"
                anchors.left: parent.left
                width: Math.min(implicitWidth, bubble._maxBox - 24)
                visible: bubble.staff && bubble.piece.first && bubble.message.author !== ""
                text: bubble.message.author
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: CvThemeContext.textTheme.labelMedium.font
                color: CvThemeContext.palette.secondary
            }
            Text {
                objectName: "messageText"
                anchors.left: parent.left
                width: Math.min(implicitWidth, bubble._maxBox - 24)
                text: bubble.piece.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                font: CvThemeContext.textTheme.bodyMedium.font
                color: CvThemeContext.palette.text
            }
            Text {
                objectName: "messageDate"
                anchors.left: parent.left
                width: Math.min(implicitWidth, bubble._maxBox - 24)
                visible: bubble.piece.last && bubble.message.dateJalali !== ""
                text: bubble.numbers.cvDate(bubble.message.dateJalali, bubble.message.createdAt)
                textFormat: Text.PlainText
                font: CvThemeContext.textTheme.labelSmall.font
                color: CvThemeContext.palette.textMuted
            }
        }
    }
}
