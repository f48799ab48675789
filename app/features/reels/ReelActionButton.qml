import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A round tonal button with its icon in the given colour and, when there is one, a small label
// under it. A stop of the Tab order, pressed with Enter or Space too.
Column {
    id: button

    property string icon
    property string label
    property color iconColor: "white"
    property bool filledIcon: false
    signal tapped()

    spacing: 4
    width: 56

    Rectangle {
        objectName: "reelActionButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 44
        height: 44
        radius: 22
        color: Qt.rgba(1, 1, 1, area.pressed ? 0.3 : 0.16)

        CvIcon {
            anchors.centerIn: parent
            name: button.icon
            rounded: button.filledIcon
            size: 24
            color: button.iconColor
        }
        CvTapArea {
            id: area
            anchors.fill: parent
            radius: width / 2
            highlightColor: "white"
            onTapped: button.tapped()
        }
    }
    Text {
        objectName: "reelActionLabel"
        width: parent.width
        visible: button.label !== ""
        text: button.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        font.pixelSize: 11 * CvTextScale.factor
        color: "white"
    }
}
