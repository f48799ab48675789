import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A white icon over the video with its tooltip, and an optional text after the icon.
Item {
    id: button

    property string icon
    property real iconSize: 24
    property string label
    property string tooltip
    signal tapped()

    implicitWidth: content.implicitWidth + 16
    implicitHeight: Math.max(content.implicitHeight, iconSize) + 16

    CvLtrRow {
        id: content
        anchors.centerIn: parent

        Row {
            spacing: 6
            CvIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: button.icon
                size: button.iconSize
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.label !== ""
                text: button.label
                textFormat: Text.PlainText
                font.family: "Poppins"
                font.pixelSize: 14
                color: "white"
            }
        }
    }
    CvTapArea {
        id: area
        radius: height / 2
        highlightColor: "white"
        anchors.fill: parent
        onTapped: button.tapped()
    }
    CvToolTip {
        text: button.tooltip
        shown: area.containsMouse && button.tooltip !== ""
    }
}
