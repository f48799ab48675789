import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The router's own view for a location it cannot show, with a way out of it.
Rectangle {
    id: view
    objectName: "routerErrorView"

    property string location
    property string message

    color: CvThemeContext.palette.background

    CvBackButton {
        objectName: "routerErrorBack"
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 12
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 8

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.message
            color: CvThemeContext.palette.text
            font.pixelSize: 16 * CvTextScale.factor
            font.weight: Font.DemiBold
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            text: view.location
            color: CvThemeContext.palette.textMuted
            font.pixelSize: 13 * CvTextScale.factor
        }
    }
}
