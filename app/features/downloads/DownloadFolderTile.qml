import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A folder's card in the single-column downloads list, tappable as a whole: a square of the accent
// fading to the corner with a white folder, the name over the number of finished downloads, and
// the folder's options button at the end.
Item {
    id: tile
    objectName: "downloadFolderTile"

    property string name
    property int count: 0
    signal tapped()
    signal optionsTapped()

    readonly property string countSuffix: " ترک"
    readonly property string optionsTooltip: "گزینه‌های پوشه"

    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: 52 + 16

    CvTapArea {
        anchors.fill: parent
        radius: 12
        onTapped: tile.tapped()
    }
    Item {
        id: square
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 52
        height: 52

        CvGradientFill {
            anchors.fill: parent
            radius: 14
            gradient: ({
                begin: Qt.point(0, 0),
                end: Qt.point(1, 1),
                colors: [CvThemeContext.palette.accent, Qt.alpha(CvThemeContext.palette.accent, 0.35)]
            })
        }
        CvIcon {
            anchors.centerIn: parent
            name: "folder"
            size: 26
            color: "white"
        }
    }
    Column {
        anchors.left: square.right
        anchors.leftMargin: 14
        anchors.right: options.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "downloadFolderTileName"
            width: parent.width
            text: tile.name
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: CvThemeContext.textTheme.titleSmall.font.family
            font.pixelSize: 15 * CvTextScale.factor
            font.weight: Font.DemiBold
            color: CvThemeContext.palette.text
        }
        Text {
            objectName: "downloadFolderTileCount"
            width: parent.width
            text: tile.count + tile.countSuffix
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
    }
    PlayerIconButton {
        id: options
        objectName: "downloadFolderTileOptions"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        glyph: "more_vert"
        iconSize: 20
        color: CvThemeContext.palette.textMuted
        tooltip: tile.optionsTooltip
        onTapped: tile.optionsTapped()
    }
}
