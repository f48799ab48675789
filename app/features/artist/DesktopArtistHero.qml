pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Artist

// The artist banner of the desktop shell, 340 high and laid out left to right: the picture under
// a shade that darkens towards the bottom and the left, and along its bottom the round avatar
// beside the verified line, the name and the counters.
Item {
    id: hero
    objectName: "desktopArtistHero"

    property string name
    // The background or, without one, the image.
    property string picture
    // The image or, without one, the picture.
    property string avatar
    property var stats: []

    implicitHeight: ArtistHeroRules.expandedHeight
    clip: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    CvImage {
        objectName: "desktopArtistHeroPicture"
        anchors.fill: parent
        source: hero.picture
        placeholderIcon: "person"
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.alpha(CvThemeContext.palette.background, 0.2) }
            GradientStop { position: 0.35; color: Qt.alpha(CvThemeContext.palette.background, 0.1) }
            GradientStop { position: 1.0; color: CvThemeContext.palette.background }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Qt.alpha(CvThemeContext.palette.background, 0.6) }
            GradientStop { position: 0.6; color: "transparent" }
        }
    }

    Row {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        anchors.bottomMargin: 28
        spacing: 24

        Item {
            width: 150
            height: 150
            anchors.bottom: parent.bottom

            // The shadow below the avatar, softened by rings that fade outwards: a blurred copy
            // would need OpenGL, which offscreen pages do not have.
            Repeater {
                model: 4
                delegate: Rectangle {
                    required property int index
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: 12
                    width: parent.width + index * 10
                    height: width
                    radius: width / 2
                    color: Qt.rgba(0, 0, 0, 0.5 / (index + 2))
                }
            }
            CvImage {
                id: avatarImage
                objectName: "desktopArtistHeroAvatar"
                anchors.fill: parent
                circle: true
                source: hero.avatar
                placeholderIcon: "person"
            }
        }
        Column {
            anchors.bottom: parent.bottom
            width: parent.width - 150 - parent.spacing
            spacing: 4

            Row {
                spacing: 4
                CvIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "verified"
                    size: 20
                    color: CvThemeContext.palette.secondary
                }
                Text {
                    objectName: "desktopArtistHeroVerified"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "هنرمند تأییدشده"
                    textFormat: Text.PlainText
                    font.family: CvThemeContext.textTheme.bodyMedium.font.family
                    font.pixelSize: 13 * CvTextScale.factor
                    color: CvThemeContext.palette.text
                }
            }
            Text {
                objectName: "desktopArtistHeroName"
                width: parent.width
                text: hero.name
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                lineHeight: 1.1
                font.family: "Poppins"
                font.pixelSize: 48 * CvTextScale.factor
                font.weight: Font.Bold
                color: "white"
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.55)
            }
            StatsRow {
                width: parent.width
                stats: hero.stats
                pixelSize: 14
            }
        }
    }
}
