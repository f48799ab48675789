import QtQuick
import QtQuick.Controls
import Lirafon

// The root of the screen tree: right to left, Persian, in the bundled font.
Item {
    id: root
    objectName: "corvanaApp"

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: "#101014"
    }

    Text {
        objectName: "appTitle"
        anchors.centerIn: parent
        text: "لیرا فون"
        color: "#f5f5f7"
        font.pixelSize: 48
        font.family: "Vazirmatn"
        font.weight: Font.Bold
    }
}
