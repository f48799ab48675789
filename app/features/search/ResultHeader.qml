import QtQuick
import Lirafon.Core

// The title over one section of the search results.
Text {
    objectName: "searchResultHeader"
    horizontalAlignment: Text.AlignLeft
    textFormat: Text.PlainText
    font.family: CvThemeContext.textTheme.titleMedium.font.family
    font.pixelSize: 16 * CvTextScale.factor
    font.weight: Font.Bold
    color: CvThemeContext.palette.text
}
