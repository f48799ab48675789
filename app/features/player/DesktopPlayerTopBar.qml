import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The desktop player's top bar: the close button and "now playing" with the genre.
Item {
    id: topBar
    objectName: "desktopPlayerTopBar"

    property string genre

    implicitHeight: 60

    Row {
        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        spacing: 8

        PlayerIconButton {
            objectName: "playerClose"
            anchors.verticalCenter: parent.verticalCenter
            glyph: "keyboard_arrow_down"
            iconSize: 28
            color: CvThemeContext.palette.text
            tooltip: PlayerTexts.closePlayer
            onTapped: Router.pop()
        }
        Text {
            objectName: "desktopPlayerNowPlaying"
            anchors.verticalCenter: parent.verticalCenter
            text: PlayerTexts.nowPlayingWithGenre(topBar.genre)
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.text
        }
    }
}
