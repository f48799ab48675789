import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Offline

// One indexed music file: its picture, the title over the artist and duration; a tap plays the
// list it is shown in, from it.
Item {
    id: tile
    objectName: "deviceTrackTile"

    required property deviceTrackRow row
    // The list model the row is shown in (DeviceTrackRow records), and the row's place in it.
    required property QtObject list
    required property int index
    property bool latinDigits: true

    implicitWidth: 360
    implicitHeight: 64

    CvTapArea {
        anchors.fill: parent
        onTapped: DeviceTrackActions.play(tile.list, tile.index)
    }
    DeviceArtwork {
        id: artwork
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        path: tile.row.path
    }
    Column {
        anchors.left: artwork.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "deviceTrackTitle"
            width: parent.width
            text: tile.row.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: CvThemeContext.textTheme.titleSmall.font.family
            font.weight: CvThemeContext.textTheme.titleSmall.font.weight
            font.pixelSize: 14 * CvTextScale.factor
            color: CvThemeContext.palette.text
        }
        Text {
            objectName: "deviceTrackSubtitle"
            width: parent.width
            text: DeviceTrackActions.subtitle(tile.row, tile.latinDigits)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
    }
}
