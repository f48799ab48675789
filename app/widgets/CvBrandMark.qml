import QtQuick

// The brand mark of the client.
Image {
    property real size: 34

    width: size
    height: size
    source: "qrc:/qt/qml/Lirafon/assets/images/brand_mark.svg"
    sourceSize.width: size * 2
    sourceSize.height: size * 2
    fillMode: Image.PreserveAspectFit
}
