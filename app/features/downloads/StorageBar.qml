import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The card of the space the finished downloads take: their number and their size. It takes no
// space while nothing is finished.
Item {
    id: bar
    objectName: "downloadsStorageBar"

    // Finished downloads, and the bytes they take.
    property int finished: 0
    property real bytes: 0

    readonly property string countSuffix: " ترک آفلاین"

    visible: bar.finished > 0
    implicitHeight: visible ? card.height + 16 : 0

    Rectangle {
        id: card
        x: 16
        y: 8
        width: bar.width - 32
        height: 72
        radius: 16
        color: CvThemeContext.palette.surface

        CvIcon {
            id: glyph
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "sd_storage"
            size: 28
            color: CvThemeContext.palette.accent
        }
        Column {
            anchors.left: glyph.right
            anchors.leftMargin: 14
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "downloadsStorageCount"
                width: parent.width
                text: bar.finished + bar.countSuffix
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                font.family: CvThemeContext.textTheme.titleSmall.font.family
                font.pixelSize: 15 * CvTextScale.factor
                font.weight: Font.DemiBold
                color: CvThemeContext.palette.text
            }
            Text {
                objectName: "downloadsStorageBytes"
                width: parent.width
                text: DownloadRows.formatBytes(bar.bytes)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                font.family: "Poppins"
                font.pixelSize: 12 * CvTextScale.factor
                color: CvThemeContext.palette.textMuted
            }
        }
    }
}
