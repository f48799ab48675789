import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Artist

// The collapsing bar of the artist page outside the desktop shell. The page sets its height as it
// scrolls, from 340 down to the toolbar, and above 340 while pulled past the top, which zooms the
// picture. Open, it shows the picture under a shade with the name and the counters at its bottom;
// over the last quarter of the collapse the centred title fades in.
Rectangle {
    id: hero
    objectName: "artistHero"

    property string name
    property string image
    property string background
    property var stats: []
    property real topInset: 0
    property bool backShown: true

    readonly property string picture: ArtistHeroRules.heroPicture(hero.background, hero.image)
    readonly property real collapse: ArtistHeroRules.collapseFraction(hero.topInset, hero.height)
    readonly property real titleOpacity: ArtistHeroRules.titleOpacity(hero.collapse)

    color: CvThemeContext.palette.background
    clip: true

    Item {
        id: backdrop
        // The picture keeps its open height while the bar collapses and grows when stretched.
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(ArtistHeroRules.expandedHeight, hero.height)
        opacity: 1 - hero.collapse

        CvImage {
            objectName: "artistHeroPicture"
            anchors.fill: parent
            source: hero.picture
            placeholderIcon: "person"
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.alpha(CvThemeContext.palette.background, 0.2) }
                GradientStop { position: 0.4; color: Qt.alpha(CvThemeContext.palette.background, 0.05) }
                GradientStop { position: 1.0; color: CvThemeContext.palette.background }
            }
        }
        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.bottomMargin: 14
            spacing: 4

            Text {
                objectName: "artistHeroName"
                width: parent.width
                text: hero.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeight: 1.15
                font.family: "Poppins"
                font.pixelSize: 36 * CvTextScale.factor
                font.weight: Font.Bold
                color: "white"
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.55)
            }
            StatsRow {
                width: parent.width
                stats: hero.stats
                pixelSize: 13
                shadowed: true
            }
        }
    }

    Text {
        objectName: "artistHeroTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 72
        anchors.rightMargin: 72
        anchors.bottomMargin: 12
        opacity: hero.titleOpacity
        text: hero.name
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: CvThemeContext.textTheme.titleSmall.font.family
        font.weight: CvThemeContext.textTheme.titleSmall.font.weight
        font.pixelSize: 16 * CvTextScale.factor
        color: CvThemeContext.palette.text
    }
    CvBackButton {
        objectName: "artistBack"
        y: hero.topInset + (ArtistHeroRules.toolbarHeight - height) / 2
        // The leading edge: the right, once the layout is mirrored.
        anchors.left: parent.left
        anchors.leftMargin: 12
        visible: hero.backShown
    }
}
