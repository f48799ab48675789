import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// A button of the theme: "filled" (the accent, full width), "outlined" (a border, full width) or
// "text" (the label alone in the accent). While busy it is disabled and shows a small spinner in
// place of its label.
Item {
    id: button
    objectName: "cvButton"

    property string label
    property string icon
    property string kind: "filled"
    property bool busy: false
    signal clicked()

    readonly property var style: kind === "outlined" ? CvThemeContext.components.outlinedButton
                               : kind === "text" ? CvThemeContext.components.textButton
                               : CvThemeContext.components.filledButton
    readonly property bool active: enabled && !busy

    implicitWidth: Math.max(content.implicitWidth + 32, style.minimumWidth > 0 ? style.minimumWidth : 0)
    implicitHeight: Math.max(content.implicitHeight + 20, style.minimumHeight, 40)

    Rectangle {
        anchors.fill: parent
        radius: button.style.radius > 0 ? button.style.radius : height / 2
        color: button.style.background
        opacity: button.active ? 1 : (button.kind === "filled" ? 0.5 : 1)
        border.width: button.style.borderWidth
        border.color: button.style.borderColor
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        visible: !button.busy

        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon !== ""
            name: button.icon
            size: 20
            color: label.color
        }
        Text {
            id: label
            objectName: "cvButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textFormat: Text.PlainText
            font: button.style.labelStyle.font
            color: button.active ? button.style.foreground : Qt.alpha(button.style.foreground, button.kind === "filled" ? 1 : 0.38)
        }
    }
    CvSpinner {
        anchors.centerIn: parent
        visible: button.busy
        color: button.kind === "filled" ? "white" : button.style.foreground
    }
    CvTapArea {
        id: area
        radius: button.style.radius > 0 ? button.style.radius : height / 2
        highlightColor: button.style.foreground
        anchors.fill: parent
        enabled: button.active
        onTapped: button.clicked()
    }
}
