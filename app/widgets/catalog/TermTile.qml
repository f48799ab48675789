import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A term's tile: its thumbnail (the brand gradient when it has none) under a shade darkening
// downwards, with the name in white on up to two lines at the bottom start corner; all clipped to
// rounded corners. A tap anywhere reports `tapped`. A width or height below 0 takes the default
// of the window's shell.
Item {
    id: tile
    objectName: "termTile"

    // The Term: name and thumbnail are read.
    property var term
    property real tileWidth: -1
    property real tileHeight: -1
    signal tapped()

    readonly property bool _desktop: Breakpoints.isDesktopShell(Window.width)
    readonly property string _thumbnail: tile.term ? tile.term.thumbnail : ""

    implicitWidth: tileWidth >= 0 ? tileWidth : CvCardSize.termFor(_desktop)
    implicitHeight: tileHeight >= 0 ? tileHeight : _desktop ? 108 : 84

    CvImage {
        objectName: "termTileThumbnail"
        anchors.fill: parent
        visible: tile._thumbnail !== ""
        radius: 10
        source: tile._thumbnail
    }
    CvGradientFill {
        objectName: "termTileGradient"
        anchors.fill: parent
        visible: tile._thumbnail === ""
        radius: 10
    }
    Rectangle {
        objectName: "termTileShade"
        anchors.fill: parent
        radius: 10
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.15) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.68) }
        }
    }
    Text {
        objectName: "termTileName"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        text: tile.term ? tile.term.name : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        font.family: CvThemeContext.textTheme.titleSmall.font.family
        font.weight: CvThemeContext.textTheme.titleSmall.font.weight
        font.pixelSize: 14 * CvTextScale.factor
        color: "white"
    }
    CvTapArea {
        id: area
        radius: 10
        highlightColor: "white"
        anchors.fill: parent
        onTapped: tile.tapped()
    }
}
