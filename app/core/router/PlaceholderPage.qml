import QtQuick
import Lirafon.Core

// The page of a location whose screen has not been built yet: it names the location and nothing
// more, so that no page pretends to be a screen it is not.
Rectangle {
    id: page
    objectName: "placeholderPage"

    property string location

    color: CvThemeContext.palette.background

    Text {
        objectName: "placeholderLocation"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideMiddle
        textFormat: Text.PlainText
        text: page.location
        color: CvThemeContext.palette.textMuted
        font.pixelSize: 15 * CvTextScale.factor
    }
}
