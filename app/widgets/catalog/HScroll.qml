import QtQuick

// A horizontal row of items built on demand, always left to right (the first item at the left
// edge, even on a right-to-left page), 12 apart with 16 of inset at both ends.
ListView {
    id: row
    objectName: "hScroll"

    property real rowHeight

    implicitHeight: rowHeight
    height: rowHeight
    orientation: ListView.Horizontal
    layoutDirection: Qt.LeftToRight
    spacing: 12
    leftMargin: 16
    rightMargin: 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
}
