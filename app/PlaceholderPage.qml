import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The page of a location whose screen has not been built yet: it names the location and nothing
// more, so that no page pretends to be a screen it is not. Pushed over the shell outside the
// desktop frame (whose top bar has its own), it has a back button, so that it is no dead end.
Rectangle {
    id: page
    objectName: "placeholderPage"

    property string location

    color: CvThemeContext.palette.background

    CvBackButton {
        objectName: "placeholderBack"
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 12
        visible: !Router.shellShown && !Breakpoints.isDesktopShell(page.Window.width)
    }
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
