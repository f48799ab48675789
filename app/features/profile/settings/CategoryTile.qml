import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A group in the desktop settings' column: its icon, its title and a chevron; the selected one on a
// filled background in the highlight colour.
Item {
    id: tile

    // The group: {id, title, icon}.
    required property var group
    property bool selected: false
    signal tapped()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 256
    implicitHeight: row.implicitHeight + 24 + 2

    Rectangle {
        width: parent.width
        height: parent.height - 2
        radius: 8
        color: tile.selected ? Qt.alpha(CvThemeContext.palette.accent, 0.14) : "transparent"
    }
    Row {
        id: row
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 12

        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: tile.group.icon
            size: 20
            color: tile.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
        }
        Text {
            objectName: "categoryTileTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - 16 - 24
            text: tile.group.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            font.family: CvThemeContext.textTheme.bodyMedium.font.family
            font.pixelSize: 14 * CvTextScale.factor
            font.weight: tile.selected ? Font.Bold : Font.Medium
            color: tile.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.text
        }
        CvMirroredIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            size: 16
            color: CvThemeContext.palette.textMuted
        }
    }
    CvTapArea {
        width: parent.width
        height: parent.height - 2
        radius: 8
        onTapped: tile.tapped()
    }
}
