import QtQuick
import QtQuick.Layouts
import Lirafon.Core

// The title and singer of a queue entry, one line each; the playing entry's title takes the
// accent colour.
ColumnLayout {
    id: entry

    property string title
    property string artist
    property bool current: false

    spacing: 2

    Text {
        objectName: "queueEntryTitle"
        Layout.fillWidth: true
        text: entry.title
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: CvThemeContext.textTheme.bodyMedium.font
        color: entry.current ? CvThemeContext.palette.accent : CvThemeContext.palette.text
    }
    Text {
        objectName: "queueEntryArtist"
        Layout.fillWidth: true
        visible: entry.artist !== ""
        text: entry.artist
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: CvThemeContext.textTheme.bodySmall.font
        color: CvThemeContext.palette.textMuted
    }
}
