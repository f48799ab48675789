import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The secondary pill of the pages' action rows: transparent, edged in the theme's secondary
// colour, with an icon and the label in the same colour; as wide as its content.
Item {
    id: button
    objectName: "cvOutlineButton"

    property string icon
    property string label
    signal clicked()

    implicitWidth: content.implicitWidth + 40
    implicitHeight: 46

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1.5
        border.color: CvThemeContext.palette.secondary
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 7

        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 17
            color: CvThemeContext.palette.secondary
        }
        Text {
            objectName: "cvOutlineButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textFormat: Text.PlainText
            // Pixel sizes are whole: 13.5 is drawn at 14.
            font.pixelSize: Math.round(13.5 * CvTextScale.factor)
            font.weight: Font.Bold
            color: CvThemeContext.palette.secondary
        }
    }
    CvTapArea {
        id: area
        radius: height / 2
        highlightColor: CvThemeContext.palette.secondary
        anchors.fill: parent
        onTapped: button.clicked()
    }
}
