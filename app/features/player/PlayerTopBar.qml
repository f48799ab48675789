import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The narrow player's top row: the close button, "now playing" with the genre centred, and an
// empty box as wide as the button on the far side.
RowLayout {
    id: topBar
    objectName: "playerTopBar"

    property string genre

    spacing: 0

    PlayerIconButton {
        objectName: "playerClose"
        glyph: "keyboard_arrow_down"
        iconSize: 30
        color: CvThemeContext.palette.text
        tooltip: PlayerTexts.closePlayer
        onTapped: Router.pop()
    }
    Column {
        Layout.fillWidth: true

        Text {
            width: parent.width
            text: PlayerTexts.nowPlaying
            horizontalAlignment: Text.AlignHCenter
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
        Text {
            objectName: "playerTopBarGenre"
            width: parent.width
            visible: topBar.genre !== ""
            text: topBar.genre
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font: CvThemeContext.textTheme.titleSmall.font
            color: CvThemeContext.palette.text
        }
    }
    Item {
        Layout.preferredWidth: 48
        Layout.preferredHeight: 48
    }
}
