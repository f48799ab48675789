import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Shows the messages of CvSnackBar one at a time, floating above the bottom of the window and
// above the bars there that must stay uncovered.
Item {
    id: host
    objectName: "cvSnackBarHost"

    readonly property var style: CvThemeContext.components.snackBar
    property string text
    // The height of the uncovered bars at the bottom, taken when a message comes.
    property real _covered: 0

    // The bar is made with the first message: until then there is nothing to show, and its text
    // would load a font for nothing while the window starts. Qt 6.4's Loader cannot make a
    // component bound to its file, so the bar reaches the host as unbound components do, which the
    // linter does not follow. The loader is placed but never sized: a sized loader forces its size
    // on the bar, which then covers the page.
    Loader {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: host._covered + 24
        active: host.text !== ""
        // qmllint disable unqualified
        sourceComponent: Rectangle {
            id: bar
            objectName: "cvSnackBar"
            width: Math.min(host.width - 32, message.implicitWidth + 40)
            height: message.implicitHeight + 28
            radius: host.style.radius
            color: host.style.background
            border.width: 1
            border.color: CvThemeContext.palette.border
            visible: opacity > 0
            opacity: shownTimer.running ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }

            Text {
                id: message
                objectName: "cvSnackBarText"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, host.width - 72)
                text: host.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: host.style.contentStyle.font
                color: host.style.contentStyle.color
            }
        }
        // qmllint enable unqualified
    }
    Timer {
        id: shownTimer
    }
    Connections {
        target: CvSnackBar
        function onShown(text, durationMs) {
            host.text = text
            host._covered = CvSnackBar.coveredHeight(host)
            shownTimer.interval = durationMs
            shownTimer.restart()
        }
    }
}
