import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A small capsule of black at 62 % over a cover, holding a white icon and a Latin label.
Rectangle {
    id: pill
    objectName: "cardPill"

    property string label
    property string icon: "queue_music"

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: Qt.rgba(0, 0, 0, 0.62)
    LayoutMirroring.enabled: false

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 3

        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: pill.icon
            size: 12
            color: "white"
        }
        Text {
            objectName: "cardPillLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.label
            font.family: "Poppins"
            font.weight: CvThemeContext.textTheme.labelSmall.font.weight
            font.pixelSize: 11 * CvTextScale.factor
            color: "white"
        }
    }
}
