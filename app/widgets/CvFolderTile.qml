import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One row of a folder pane: the icon, the name over its count of files and, when an options
// action is given, a compact options button at the row's end; a tap anywhere else reports
// `tapped`. The selected row lies on the card colour, its icon in the accent.
Item {
    id: tile
    objectName: "cvFolderTile"

    property string name
    property int count: 0
    property string icon: "folder"
    property bool selected: false
    // A function run by the options button; without one there is no button.
    property var optionsAction: null
    signal tapped()

    readonly property string optionsTooltip: "گزینه‌های پوشه"
    readonly property bool _hasOptions: tile.optionsAction !== null && tile.optionsAction !== undefined

    width: parent ? parent.width : implicitWidth
    implicitWidth: 260
    implicitHeight: row.height + 2

    Rectangle {
        id: row
        width: parent.width
        height: Math.max(label.implicitHeight, 20) + 22
        radius: 8
        color: tile.selected ? CvThemeContext.palette.surface : "transparent"

        CvTapArea {
            anchors.fill: parent
            radius: 8
            onTapped: tile.tapped()
        }
        CvIcon {
            id: glyph
            objectName: "cvFolderTileIcon"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: tile.icon
            size: 20
            color: tile.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
        }
        Column {
            id: label
            anchors.left: glyph.right
            anchors.leftMargin: 12
            anchors.right: tile._hasOptions ? options.left : parent.right
            anchors.rightMargin: tile._hasOptions ? 0 : 12
            anchors.verticalCenter: parent.verticalCenter

            Text {
                objectName: "cvFolderTileName"
                width: parent.width
                text: tile.name
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: CvThemeContext.textTheme.bodyMedium.font.family
                font.pixelSize: 13.5 * CvTextScale.factor
                font.weight: Font.DemiBold
                color: CvThemeContext.palette.text
            }
            Text {
                objectName: "cvFolderTileCount"
                width: parent.width
                text: tile.count + " فایل"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                font.family: CvThemeContext.textTheme.bodySmall.font.family
                font.pixelSize: 11 * CvTextScale.factor
                color: CvThemeContext.palette.textMuted
            }
        }
        PlayerIconButton {
            id: options
            objectName: "cvFolderTileOptions"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: tile._hasOptions
            width: 32
            height: 32
            glyph: "more_vert"
            iconSize: 18
            color: CvThemeContext.palette.textMuted
            tooltip: tile.optionsTooltip
            onTapped: tile.optionsAction.call(null)
        }
    }
}
