import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// One navigation entry of the sidebar.
Rectangle {
    id: tile

    property var item
    property bool selected: false
    signal tapped()

    implicitHeight: 46
    radius: 10
    color: selected ? CvThemeContext.palette.surface : "transparent"
    Behavior on color { ColorAnimation { duration: 200 } }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 14
        spacing: 14

        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: tile.item.glyph
            rounded: tile.selected
            size: 22
            color: tile.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: tile.item.label
            color: tile.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.text
            font.pixelSize: 14.5 * CvTextScale.factor
            font.weight: tile.selected ? Font.Bold : Font.Medium
        }
    }
    CvTapArea {
        radius: tile.radius
        anchors.fill: parent
        onTapped: tile.tapped()
    }
}
