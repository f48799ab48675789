import QtQuick
import Lirafon.Core

// The about tab: the artist's description as plain text with its lines and paragraphs.
Item {
    id: tab
    objectName: "artistAbout"

    property string text

    implicitHeight: body.implicitHeight + 32

    Text {
        id: body
        objectName: "artistAboutText"
        x: 16
        y: 16
        width: tab.width - 32
        text: tab.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.family: CvThemeContext.textTheme.bodyMedium.font.family
        font.pixelSize: CvThemeContext.textTheme.bodyMedium.font.pixelSize
        color: CvThemeContext.textTheme.bodyMedium.color
    }
}
