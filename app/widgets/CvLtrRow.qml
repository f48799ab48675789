import QtQuick

// Shows its content laid out left to right inside the right-to-left interface.
Item {
    default property alias content: inner.data

    implicitWidth: inner.childrenRect.width
    implicitHeight: inner.childrenRect.height
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Item {
        id: inner
        anchors.fill: parent
    }
}
