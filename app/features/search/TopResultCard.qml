import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The card of a search's best match: its picture (round for an artist), the title over the kind
// text, and a round play button. A tap on the card or on the button reports `activated`.
Rectangle {
    id: card
    objectName: "searchTopResult"

    // A TopResult.
    property var result
    signal activated()

    implicitHeight: 64 + 24
    radius: 14
    color: CvThemeContext.palette.panel

    CvTapArea {
        radius: card.radius
        anchors.fill: parent
        onTapped: card.activated()
    }
    CvImage {
        id: picture
        objectName: "searchTopResultPicture"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: 64
        circle: card.result ? card.result.round : false
        radius: 8
        placeholderIcon: circle ? "person" : "album"
        source: card.result ? card.result.picture : ""
    }
    Column {
        anchors.left: picture.right
        anchors.leftMargin: 12
        anchors.right: play.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "searchTopResultTitle"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: card.result ? card.result.title : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: CvThemeContext.textTheme.titleMedium.font.family
            font.pixelSize: 17 * CvTextScale.factor
            font.weight: Font.Bold
            color: CvThemeContext.palette.text
        }
        Text {
            objectName: "searchTopResultKind"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: card.result ? card.result.kind : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12.5 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
    }
    Item {
        id: play
        objectName: "searchTopResultPlay"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44

        CvGradientFill {
            anchors.fill: parent
            radius: width / 2
        }
        CvIcon {
            anchors.centerIn: parent
            name: "play_arrow"
            rounded: true
            size: 20
            color: "white"
        }
        CvTapArea {
            radius: width / 2
            anchors.fill: parent
            // The card itself is the stop for the same action.
            activeFocusOnTab: false
            onTapped: card.activated()
        }
    }
}
