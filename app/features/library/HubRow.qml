import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A row of the library hub: the section's icon on a tile tinted with its accent, its title over
// its count label, and a chevron; a tap opens the section.
Item {
    id: row
    objectName: "hubRow"

    required property var section
    signal tapped()

    readonly property color tone: row.section.primaryTone ? CvThemeContext.palette.accent : CvThemeContext.palette.secondary

    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: 76

    CvTapArea {
        anchors.fill: parent
        onTapped: row.tapped()
    }
    Rectangle {
        id: tile
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        radius: 12
        color: Qt.alpha(row.tone, 0.16)

        CvIcon {
            anchors.centerIn: parent
            name: row.section.icon
            size: 24
            color: row.tone
        }
    }
    Column {
        anchors.left: tile.right
        anchors.leftMargin: 14
        anchors.right: chevron.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            objectName: "hubRowTitle"
            width: parent.width
            // At the row's start whatever the title's script ("Liked Songs" too).
            horizontalAlignment: Text.AlignLeft
            text: row.section.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: CvThemeContext.textTheme.titleMedium.font
            color: CvThemeContext.palette.text
        }
        Text {
            objectName: "hubRowCount"
            width: parent.width
            text: row.section.countLabel
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
    }
    CvMirroredIcon {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        size: 22
        color: CvThemeContext.palette.textMuted
    }
    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.4)
    }
}
