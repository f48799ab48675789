import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The play pill of the pages' action rows: the brand gradient with a play icon and the label in
// white. As wide as its content, or in the wide form all the width a layout gives it.
Item {
    id: button
    objectName: "cvPlayButton"

    property string label: "پخش"
    property bool wide: false
    signal clicked()

    readonly property real sidePadding: wide ? 12 : 30

    implicitWidth: content.implicitWidth + 2 * sidePadding
    implicitHeight: 46
    Layout.fillWidth: wide

    CvGradientFill {
        anchors.fill: parent
        radius: height / 2
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8

        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "play_arrow"
            rounded: true
            size: 18
            color: "white"
        }
        Text {
            objectName: "cvPlayButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textFormat: Text.PlainText
            font.pixelSize: 15 * CvTextScale.factor
            font.weight: Font.Bold
            color: "white"
        }
    }
    CvTapArea {
        id: area
        radius: height / 2
        highlightColor: "white"
        anchors.fill: parent
        onTapped: button.clicked()
    }
}
