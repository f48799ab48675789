import QtQuick

// The brand mark of the client, `size` pixels square (also inside layouts).
Item {
    property real size: 34

    implicitWidth: size
    implicitHeight: size

    Image {
        anchors.fill: parent
        source: "qrc:/qt/qml/Lirafon/Widgets/images/brand_mark.svg"
        sourceSize.width: parent.size * 2
        sourceSize.height: parent.size * 2
        fillMode: Image.PreserveAspectFit
    }
}
