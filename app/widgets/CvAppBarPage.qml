import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A page under an app bar: a back arrow where the window has no way back of its own (outside the
// desktop shell, unless the page turns it off), the title, bold, and the page's actions at the end.
Rectangle {
    id: page

    property string title
    property bool implyLeading: !Breakpoints.isDesktopShell(Window.width)
    property real titlePixelSize: CvThemeContext.textTheme.titleLarge.font.pixelSize
    // A 1-pixel line under the app bar.
    property bool divider: false
    default property alias content: body.data
    property alias actions: actionRow.data
    // Shown in the title's place while given (a search field, say).
    property Component titleReplacement: null

    color: CvThemeContext.palette.background

    Item {
        id: appBar
        objectName: "pageAppBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56

        CvBackButton {
            id: back
            objectName: "pageBack"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 12
            visible: page.implyLeading
        }
        Text {
            id: titleText
            objectName: "pageTitle"
            visible: page.titleReplacement === null
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 12 : 16
            anchors.right: actionRow.left
            anchors.rightMargin: actionRow.width > 0 ? 12 : 4
            text: page.title
            textFormat: Text.PlainText
            // The page's start whatever the title's script: mirrored with the layout.
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            font.family: CvThemeContext.textTheme.titleLarge.font.family
            font.pixelSize: page.titlePixelSize
            font.weight: Font.Bold
            color: CvThemeContext.palette.text
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: titleText.left
            anchors.right: titleText.right
            active: page.titleReplacement !== null
            sourceComponent: page.titleReplacement
        }
        Row {
            id: actionRow
            objectName: "pageActions"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 12
            spacing: 4
        }
    }
    Rectangle {
        id: line
        objectName: "pageAppBarLine"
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
