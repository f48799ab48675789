import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Shows the messages of CvSnackBar one at a time, floating above the bottom of the window.
Item {
    id: host
    objectName: "cvSnackBarHost"

    readonly property var style: CvThemeContext.theme.components.snackBar
    property string text

    Rectangle {
        id: bar
        objectName: "cvSnackBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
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
    Timer {
        id: shownTimer
    }
    Connections {
        target: CvSnackBar
        function onShown(text, durationMs) {
            host.text = text
            shownTimer.interval = durationMs
            shownTimer.restart()
        }
    }
}
