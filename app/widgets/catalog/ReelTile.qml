import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A reel as a poster card: the poster at 9:16 with a shade rising from the bottom, a play icon in
// the middle, and the title over the view count along the bottom. A tap opens the reel on the
// reels page. The poster keeps its shape: a grid sets the width and the height follows; a row
// sets the height and gives the tile `height * aspect` as its width.
Item {
    id: tile
    objectName: "reelTile"

    // The Release: id, poster, title and views are read.
    property var reel
    readonly property real aspect: 0.5625

    implicitWidth: 124
    implicitHeight: width / aspect

    Item {
        id: card
        anchors.fill: parent

        CvImage {
            objectName: "reelTilePoster"
            anchors.fill: parent
            radius: 10
            placeholderIcon: "play_circle"
            source: tile.reel ? tile.reel.poster : ""
        }
        // The shade darkens only the lower half, where the texts stand.
        Rectangle {
            anchors.fill: parent
            radius: 10
            gradient: Gradient {
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.87) }
            }
        }
        CvIcon {
            anchors.centerIn: parent
            name: "play_circle"
            rounded: true
            size: 34
            color: Qt.rgba(1, 1, 1, 0.85)
        }
        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            spacing: 2

            Text {
                objectName: "reelTileTitle"
                width: parent.width
                text: tile.reel ? tile.reel.title : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: CvThemeContext.textTheme.titleSmall.font.family
                font.weight: Font.DemiBold
                font.pixelSize: 13 * CvTextScale.factor
                color: "white"
            }
            Text {
                objectName: "reelTileViews"
                width: parent.width
                visible: tile.reel ? tile.reel.views > 0 : false
                // Written with ASCII digits, whatever the digit preference.
                text: tile.reel ? String(tile.reel.views) + " بازدید" : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: CvThemeContext.textTheme.bodySmall.font.family
                font.pixelSize: 11 * CvTextScale.factor
                color: Qt.rgba(1, 1, 1, 0.7)
            }
        }
        CvTapArea {
            id: area
            radius: 10
            highlightColor: "white"
            objectName: "reelTileArea"
            anchors.fill: parent
            onTapped: {
                if (tile.reel)
                    Router.push(Locations.build(["reels", String(tile.reel.id)]))
            }
        }
    }
}
