import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Auth

// The frame of the sign-in screens: an app bar with an optional back button and title, and below
// it a centred column at most 420 pixels wide that scrolls when the window is short.
Rectangle {
    id: page

    property string title
    property bool backShown: true
    default property alias content: column.data
    signal back()

    color: CvThemeContext.palette.background

    Item {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56

        RoundIconButton {
            objectName: "authBack"
            anchors.verticalCenter: parent.verticalCenter
            // The leading edge: the right, once the layout is mirrored.
            anchors.left: parent.left
            anchors.leftMargin: CvThemeContext.components.backButton.horizontalMargin + 4
            width: CvThemeContext.components.backButton.size
            height: width
            visible: page.backShown
            // arrow_back, mirrored: it points to the right, the way back in this layout.
            glyph: "arrow_back"
            mirrorGlyph: true
            tooltip: "بازگشت"
            color: CvThemeContext.components.backButton.fill
            border.color: CvThemeContext.components.backButton.border
            onTapped: page.back()
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: page.backShown ? 72 : 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            text: page.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: CvThemeContext.components.appBar.titleStyle.font
            color: CvThemeContext.components.appBar.foreground
        }
    }

    Flickable {
        id: scroller
        objectName: "authScroller"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: column
            width: Math.min(420, scroller.width - 48)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (scroller.height - implicitHeight) / 2 - 28)
            spacing: 14
        }
    }
}
