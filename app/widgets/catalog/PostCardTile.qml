import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A post's card, laid out left to right: the square cover (with the track count in a pill when
// the post has more than one track), then the title on up to two lines and the subtitle, in a
// text block of fixed height so that the cards of a row stand equally tall. A tap anywhere on it
// reports `tapped`. Its width is the post card width unless the caller (a grid cell) sets one.
Item {
    id: tile
    objectName: "postCardTile"

    // The PostCard: cover, title, subtitle and trackCount are read.
    property var card
    signal tapped()

    implicitWidth: CvCardSize.postFor(Breakpoints.isDesktopShell(Window.width))
    implicitHeight: width + 8 + CvCardSize.postTextBlock()
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    CvTapArea {
        radius: 10
        anchors.fill: parent
        onTapped: tile.tapped()
    }

    CvImage {
        id: cover
        objectName: "postCardCover"
        width: tile.width
        height: tile.width
        radius: 10
        source: tile.card ? tile.card.cover : ""
    }
    // Made only for the posts that show it: most cards are single tracks.
    Loader {
        x: 8
        y: cover.height - height - 8
        active: tile.card ? tile.card.trackCount > 1 : false
        sourceComponent: Pill {
            label: tile.card ? String(tile.card.trackCount) : "" // qmllint disable unqualified
        }
    }

    Text {
        id: title
        objectName: "postCardTitle"
        y: cover.height + 8
        width: tile.width
        text: tile.card ? tile.card.title : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        lineHeightMode: Text.FixedHeight
        lineHeight: 14 * 1.5 * CvTextScale.factor
        font.family: CvThemeContext.textTheme.titleSmall.font.family
        font.weight: CvThemeContext.textTheme.titleSmall.font.weight
        font.pixelSize: 14 * CvTextScale.factor
        color: CvThemeContext.textTheme.titleSmall.color
    }
    Text {
        objectName: "postCardSubtitle"
        anchors.top: title.bottom
        width: tile.width
        visible: text !== ""
        text: tile.card ? tile.card.subtitle : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignLeft
        lineHeightMode: Text.FixedHeight
        lineHeight: 12 * 1.6 * CvTextScale.factor
        font.family: CvThemeContext.textTheme.bodySmall.font.family
        font.pixelSize: 12 * CvTextScale.factor
        color: CvThemeContext.palette.textMuted
    }
}
