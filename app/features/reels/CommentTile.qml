import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Reels

// One comment: the author's round picture beside the name, the date and the text; a reply
// stands further in.
Item {
    id: tile
    objectName: "commentTile"

    // The PostComment.
    property var comment
    property CvNumberFormatting numbers

    readonly property real indent: tile.comment ? ReelRules.commentIndent(tile.comment.parent) : 0

    implicitHeight: Math.max(avatar.height, column.implicitHeight) + 16

    CvImage {
        id: avatar
        objectName: "commentAvatar"
        anchors.left: parent.left
        anchors.leftMargin: 16 + tile.indent
        y: 8
        width: 38
        height: 38
        circle: true
        placeholderIcon: "person"
        source: tile.comment ? tile.comment.avatar : ""
    }
    Column {
        id: column
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 8
        spacing: 4

        Row {
            width: parent.width
            spacing: 8

            Text {
                width: Math.min(implicitWidth, parent.width - date.width - parent.spacing)
                text: tile.comment ? tile.comment.author : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.weight: Font.DemiBold
                font.pixelSize: 13 * CvTextScale.factor
                color: CvThemeContext.palette.text
            }
            Text {
                id: date
                text: tile.comment && tile.numbers ? tile.numbers.cvDate(tile.comment.dateJalali, tile.comment.date) : ""
                textFormat: Text.PlainText
                font.pixelSize: 12 * CvTextScale.factor
                color: CvThemeContext.palette.textMuted
            }
        }
        Text {
            objectName: "commentText"
            width: parent.width
            text: tile.comment ? tile.comment.text : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14 * CvTextScale.factor
            color: CvThemeContext.palette.text
        }
    }
}
