import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// An artist's round picture over the name and, when the artist has posts, their count followed
// by " اثر". A tap reports `tapped`. Its width is the artist tile width unless the caller (a grid
// cell) sets one.
Item {
    id: tile
    objectName: "artistTile"

    // The Artist: image, name and postCount are read.
    property var artist
    signal tapped()

    implicitWidth: CvCardSize.artistFor(Breakpoints.isDesktopShell(Window.width))
    implicitHeight: width + 8 + CvCardSize.artistTextBlock()

    CvTapArea {
        radius: 12
        anchors.fill: parent
        onTapped: tile.tapped()
    }

    CvImage {
        id: picture
        objectName: "artistTilePicture"
        width: tile.width
        height: tile.width
        circle: true
        placeholderIcon: "person"
        source: tile.artist ? tile.artist.image : ""
    }
    Text {
        id: name
        objectName: "artistTileName"
        y: picture.height + 8
        width: tile.width
        text: tile.artist ? tile.artist.name : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        lineHeightMode: Text.FixedHeight
        lineHeight: 14 * 1.5 * CvTextScale.factor
        font.family: CvThemeContext.textTheme.titleSmall.font.family
        font.weight: CvThemeContext.textTheme.titleSmall.font.weight
        font.pixelSize: 14 * CvTextScale.factor
        color: CvThemeContext.textTheme.titleSmall.color
    }
    Text {
        objectName: "artistTileCount"
        anchors.top: name.bottom
        width: tile.width
        visible: tile.artist ? tile.artist.postCount > 0 : false
        text: tile.artist ? tile.artist.postCount + " اثر" : ""
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        lineHeightMode: Text.FixedHeight
        lineHeight: 12 * 1.6 * CvTextScale.factor
        font.family: "Poppins"
        font.pixelSize: 12 * CvTextScale.factor
        color: CvThemeContext.palette.textMuted
    }
}
