import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// One shortcut link of the sidebar.
Item {
    id: tile

    property string glyph
    property string label
    signal tapped()

    implicitHeight: 40

    CvIcon {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 14
        name: tile.glyph
        size: 19
        color: CvThemeContext.palette.textMuted
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 8
        text: tile.label
        color: CvThemeContext.palette.textMuted
        font.pixelSize: 13.5 * CvTextScale.factor
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    CvTapArea {
        radius: 10
        anchors.fill: parent
        onTapped: tile.tapped()
    }
}
