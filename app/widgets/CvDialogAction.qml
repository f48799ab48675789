import QtQuick
import Lirafon.Core

// A text button of a dialog's action row: the label in its tint, a pill of the tint under it on
// hover and press.
Item {
    id: action

    property string label
    property color tint
    signal clicked()

    implicitWidth: text.implicitWidth + 32
    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: action.tint
        opacity: area.pressed ? 0.14 : area.containsMouse ? 0.08 : 0
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: action.label
        textFormat: Text.PlainText
        font: CvThemeContext.textTheme.labelLarge.font
        color: action.tint
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: action.clicked()
    }
}
