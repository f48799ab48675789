import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One entry of the add-to-playlist sheet: an icon, a title and an optional line under it.
Item {
    id: entry

    property string glyph
    property string title
    property string subtitle
    signal tapped()

    implicitHeight: subtitle === "" ? 52 : 60

    CvIcon {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 20
        name: entry.glyph
        size: 22
        color: CvThemeContext.palette.text
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: icon.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 20
        spacing: 2

        // Both lines at the entry's start beside the icon, whatever the playlist name's script.
        Text {
            objectName: "playlistEntryTitle"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: entry.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: CvThemeContext.textTheme.bodyLarge.font
            color: CvThemeContext.palette.text
        }
        Text {
            width: parent.width
            visible: entry.subtitle !== ""
            horizontalAlignment: Text.AlignLeft
            text: entry.subtitle
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
    }
    CvTapArea {
        anchors.fill: parent
        onTapped: entry.tapped()
    }
}
