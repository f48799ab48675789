import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Support

// One message of a thread: support's at the start with the writer's picture (or initial) and name,
// the user's at the end; as wide as its text, wrapping at the row's width. A message longer than
// a piece is drawn piece by piece in a bubble of bounded height.
Item {
    id: bubble
    objectName: "messageBubble"

    // A TicketMessage.
    required property var message

    readonly property CvNumberFormatting numbers: CvNumberFormatting {}
    readonly property bool staff: message.isAdmin
    readonly property real _leadWidth: staff ? 32 + 8 : 0
    readonly property real _maxBox: width - _leadWidth
    // The tallest a long message's text grows before it scrolls inside its bubble.
    property real longestHeight: 480
    readonly property bool _long: pieces.count > 1

    MessagePieces {
        id: pieces
        text: bubble.message.message
    }

    implicitHeight: Math.max(box.height, staff ? 32 : 0)

    ProfileAvatar {
        id: avatar
        objectName: "messageAvatar"
        visible: bubble.staff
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
        anchors.left: bubble.staff ? avatar.right : undefined
        anchors.leftMargin: bubble.staff ? 8 : 0
        anchors.right: bubble.staff ? undefined : parent.right
        // As wide as the widest line of its texts, measured unwrapped, so the width never waits
        // on the wrapping it decides. A long message takes the whole row and is not measured.
        width: bubble._long ? bubble._maxBox
                            : Math.min(bubble._maxBox, Math.max(natural.implicitWidth, author.implicitWidth, date.implicitWidth) + 24)
        height: content.implicitHeight + 24
        radius: 16
        color: bubble.staff ? CvThemeContext.palette.surface : Qt.alpha(CvThemeContext.palette.accent, 0.14)
        border.width: 1
        border.color: Qt.alpha(CvThemeContext.palette.border, 0.4)

        Text {
            id: natural
            visible: false
            text: bubble._long ? "" : bubble.message.message
            textFormat: Text.PlainText
            font: messageText.font
        }
        // Each line starts where the reading does, however narrow it is beside the others.
        Column {
            id: content
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4

            Text {
                id: author
                objectName: "messageAuthor"
                anchors.left: parent.left
                width: Math.min(implicitWidth, parent.width)
                visible: bubble.staff && bubble.message.author !== ""
                text: bubble.message.author
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: CvThemeContext.textTheme.labelMedium.font
                color: CvThemeContext.palette.secondary
            }
            Text {
                id: messageText
                objectName: "messageText"
                anchors.left: parent.left
                width: parent.width
                visible: !bubble._long
                text: bubble._long ? "" : bubble.message.message
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                font: CvThemeContext.textTheme.bodyMedium.font
                color: CvThemeContext.palette.text
            }
            // A long message scrolls inside its bubble, a piece at a time.
            ListView {
                id: longText
                objectName: "messageLongText"
                width: parent.width
                height: Math.min(contentHeight, bubble.longestHeight)
                visible: bubble._long
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: bubble._long ? pieces : null
                delegate: Text {
                    required property string piece
                    objectName: "messagePiece"
                    width: longText.width
                    text: piece
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    font: messageText.font
                    color: messageText.color
                }
            }
            Text {
                id: date
                objectName: "messageDate"
                anchors.left: parent.left
                width: Math.min(implicitWidth, parent.width)
                visible: bubble.message.dateJalali !== ""
                text: bubble.numbers.cvDate(bubble.message.dateJalali, bubble.message.createdAt)
                textFormat: Text.PlainText
                font: CvThemeContext.textTheme.labelSmall.font
                color: CvThemeContext.palette.textMuted
            }
        }
    }
}
