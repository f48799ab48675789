import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Auth

// A failure of the sign-in screens: a rounded box tinted with the error red, with an icon and the
// message in that red.
Rectangle {
    id: box
    objectName: "authErrorBox"

    property string text
    readonly property color red: CvThemeContext.colorScheme.error

    visible: text !== ""
    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: Qt.alpha(red, 0.12)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        CvIcon {
            Layout.alignment: Qt.AlignTop
            name: "error_outline"
            size: 20
            color: box.red
        }
        Text {
            objectName: "authErrorText"
            Layout.fillWidth: true
            text: box.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: box.red
            font.pixelSize: 13 * CvTextScale.factor
        }
    }
}
