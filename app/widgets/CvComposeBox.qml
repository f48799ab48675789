import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// A message field over a send button, as a bar along the bottom (a ticket's reply, a comment):
// the field grows from one line to four (Enter starts a new line) and keeps at most
// `maximumLength` characters, counted as it nears them; while a message is on its way the button
// turns into a small spinner.
Rectangle {
    id: box
    objectName: "composeBox"

    property bool sending: false
    property string hint
    property string sendTooltip
    property int maximumLength: -1
    readonly property TextEdit _field: field
    signal sendRequested(string text)

    function clear() {
        field.clear()
        field.focus = false
    }

    implicitHeight: Math.max(field.implicitHeight, send.height) + 24 + SystemInsets.bottom
    color: CvThemeContext.palette.panel

    Rectangle {
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.5)
    }
    ScrollView {
        id: scroller
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: send.left
        anchors.rightMargin: 8
        anchors.top: parent.top
        anchors.topMargin: 12
        height: Math.min(field.implicitHeight, 4 * metrics.lineSpacing + field.topPadding + field.bottomPadding)

        TextArea {
            id: field
            objectName: "composeField"
            placeholderText: box.hint
            placeholderTextColor: CvThemeContext.palette.textMuted
            wrapMode: TextEdit.Wrap
            color: CvThemeContext.palette.text
            selectionColor: CvThemeContext.palette.accent
            selectedTextColor: "white"
            font.pixelSize: 15 * CvTextScale.factor
            padding: 8
            background: null
        }
    }
    CvLengthLimit {
        anchors.bottom: send.top
        anchors.bottomMargin: 4
        anchors.horizontalCenter: send.horizontalCenter
        field: box._field
        maximum: box.maximumLength
    }
    FontMetrics {
        id: metrics
        font: field.font
    }
    Rectangle {
        id: send
        objectName: "composeSend"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: scroller.bottom
        width: 44
        height: 44
        radius: width / 2
        color: CvThemeContext.components.filledButton.background
        opacity: area.pressed ? 0.85 : 1

        CvMirroredIcon {
            anchors.centerIn: parent
            visible: !box.sending
            name: "send"
            // send points along the reading direction.
            size: 18
            color: CvThemeContext.components.filledButton.foreground
        }
        CvSpinner {
            objectName: "composeSending"
            anchors.centerIn: parent
            visible: box.sending
            width: 16
            height: 16
            color: CvThemeContext.components.filledButton.foreground
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: !box.sending
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: box.sendRequested(field.text)
        }
        CvToolTip {
            text: box.sendTooltip
            shown: area.containsMouse && box.sendTooltip !== ""
        }
    }
}
