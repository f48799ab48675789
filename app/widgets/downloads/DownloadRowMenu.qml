import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A finished download's options: move it to a folder, open the folder of its file (when it has
// one) and remove it. Each closes the sheet first; what follows runs for the row that opened it.
// Opened by DownloadRows.showMenu.
CvBottomSheet {
    id: menu
    objectName: "downloadRowMenu"

    required property Item opener
    required property downloadRow row
    // Given by openSheet; the menu answers nothing.
    property SheetOutcome outcome: null

    Column {
        objectName: "downloadRowMenuEntries"
        width: parent ? parent.width : 0
        bottomPadding: 8

        TrackMenuRow {
            entry: "moveToFolder"
            icon: "drive_file_move"
            label: DownloadRows.moveToFolderLabel
            onTapped: {
                menu.close()
                DownloadFolderSheets.showMoveToFolderSheet(menu.opener, menu.row)
            }
        }
        TrackMenuRow {
            entry: "revealFile"
            visible: menu.row.filePath !== ""
            icon: "folder_open"
            label: DownloadRows.revealFileLabel
            onTapped: {
                menu.close()
                DownloadRows.revealFile(menu.row.filePath)
            }
        }
        TrackMenuRow {
            entry: "removeDownload"
            icon: "delete"
            label: DownloadRows.removeDownloadLabel
            onTapped: {
                menu.close()
                DownloadRows.remove(menu.row)
            }
        }
    }
}
