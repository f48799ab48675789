import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One choice of the sleep sheet: its label, bold in the accent with a check mark when selected.
Item {
    id: option
    objectName: "sleepOption"

    property string label
    property bool selected: false
    signal chosen()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: 48

    CvTapArea {
        id: area
        anchors.fill: parent
        onTapped: option.chosen()
    }
    Text {
        objectName: "sleepOptionLabel"
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: check.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: option.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: CvThemeContext.textTheme.bodyLarge.font.family
        font.pixelSize: 14.5 * CvTextScale.factor
        font.bold: option.selected
        color: option.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.text
    }
    CvIcon {
        id: check
        objectName: "sleepOptionCheck"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        visible: option.selected
        name: "check"
        size: 20
        color: CvThemeContext.palette.accent
    }
}
