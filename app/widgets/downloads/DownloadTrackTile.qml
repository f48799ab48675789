import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One download, in every list of downloads: the cover, the title over its status line (a running
// download's bar and percentage), and its actions: a finished one's check and options, another's
// status button and delete. It keeps no state: a list view over a HolderModel hands it each new
// row, so a running download's bar moves in place.
Item {
    id: tile
    objectName: "downloadTrackTile"

    required property downloadRow row
    // Runs on a tap instead of playing the list.
    property var tap: null
    // The list model the row is shown in (DownloadRow records): a tap on a finished row plays the
    // list's finished rows from it. Without a list or a tap action a tap does nothing.
    property QtObject list: null

    readonly property bool finished: DownloadRows.isFinished(row)

    implicitWidth: 360
    implicitHeight: 68

    // Under the actions, so that their buttons take their own taps.
    CvTapArea {
        anchors.fill: parent
        onTapped: {
            const tapAction = tile.tap
            if (typeof tapAction === "function")
                tapAction()
            else if (tile.list && tile.finished)
                DownloadRows.play(tile.list, tile.row)
        }
    }

    CvImage {
        id: cover
        objectName: "downloadTileCover"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        radius: 8
        source: tile.row.cover
        placeholderIcon: "music_note"
    }

    Column {
        anchors.left: cover.right
        anchors.leftMargin: 12
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "downloadTileTitle"
            width: parent.width
            text: DownloadRows.title(tile.row)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: CvThemeContext.textTheme.titleSmall.font.family
            font.weight: CvThemeContext.textTheme.titleSmall.font.weight
            font.pixelSize: 14 * CvTextScale.factor
            color: CvThemeContext.palette.text
        }
        Item {
            objectName: "downloadTileProgress"
            visible: DownloadRows.isRunning(tile.row)
            width: parent.width
            height: visible ? 3 : 0
            // The bar fills from the left whatever the direction of the text.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            Rectangle {
                anchors.fill: parent
                radius: 1.5
                color: Qt.alpha(CvThemeContext.palette.border, 0.35)
            }
            Rectangle {
                objectName: "downloadTileProgressFill"
                width: parent.width * Math.max(0, Math.min(1, tile.row.progress))
                height: parent.height
                radius: 1.5
                color: CvThemeContext.palette.accent
            }
        }
        Text {
            objectName: "downloadTileSubtitle"
            width: parent.width
            text: DownloadRows.subtitle(tile.row)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
    }

    Row {
        id: actions
        objectName: "downloadTileActions"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        // A finished download: its check, then its options.
        Item {
            visible: tile.finished
            width: 34
            height: 34
            Rectangle {
                objectName: "downloadTileDone"
                anchors.centerIn: parent
                width: 22
                height: 22
                radius: 11
                color: CvThemeContext.palette.accent
                CvIcon {
                    anchors.centerIn: parent
                    name: "check"
                    size: 14
                    color: "white"
                }
            }
        }
        RowAction {
            objectName: "downloadTileMore"
            visible: tile.finished
            icon: "more_vert"
            label: DownloadRows.moreLabel
            action: () => DownloadRows.showMenu(tile, tile.row)
        }

        // Any other: the status button of its state, then delete.
        RowAction {
            objectName: "downloadTileStatusButton"
            visible: icon !== ""
            icon: DownloadRows.statusIcon(tile.row)
            label: DownloadRows.statusLabel(tile.row)
            // A failed download's retry in the second accent.
            color: DownloadRows.isFailed(tile.row) ? CvThemeContext.palette.secondary : CvThemeContext.palette.textMuted
            action: () => DownloadRows.statusAction(tile.row)
        }
        RowAction {
            objectName: "downloadTileDelete"
            visible: !tile.finished
            icon: "delete"
            label: DownloadRows.deleteLabel
            action: () => DownloadRows.cancel(tile.row)
        }
    }
}
