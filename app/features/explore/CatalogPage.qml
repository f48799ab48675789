import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A catalog page under an app bar: the title, large and bold, with a back arrow only outside the
// desktop shell (whose frame has a way back of its own), and the page's content below it.
Rectangle {
    id: page

    property string title
    // A 1-pixel line under the app bar.
    property bool divider: false
    default property alias content: body.data

    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width)

    color: CvThemeContext.palette.background

    Item {
        id: appBar
        objectName: "catalogAppBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56

        CvBackButton {
            id: back
            objectName: "catalogBack"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 12
            visible: !page.desktop
        }
        Text {
            objectName: "catalogTitle"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 12 : 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            text: page.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: CvThemeContext.theme.textTheme.titleLarge.font.family
            font.weight: Font.Bold
            font.pixelSize: 22 * CvTextScale.factor
            color: CvThemeContext.palette.text
        }
    }
    Rectangle {
        id: line
        objectName: "catalogAppBarLine"
        anchors.top: appBar.bottom
        width: parent.width
        height: 1
        visible: page.divider
        color: CvThemeContext.palette.surface
    }
    Item {
        id: body
        anchors.top: page.divider ? line.bottom : appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
