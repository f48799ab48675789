import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Downloads

// The options of one download folder: rename it or delete it. Each entry closes the sheet first;
// its dialog then opens over the downloads screen. Opened by DownloadSheets.showFolderMenu.
CvBottomSheet {
    id: menu
    objectName: "downloadFolderMenu"

    required property Item screen
    required property downloadFolderRow folder
    // Given by openSheet; the menu answers nothing.
    property SheetOutcome outcome: null

    readonly property string renameLabel: "تغییر نام"
    readonly property string deleteLabel: "حذف پوشه"

    TrackMenuRow {
        objectName: "downloadFolderRename"
        icon: "drive_file_rename_outline"
        label: menu.renameLabel
        onTapped: {
            menu.close()
            DownloadSheets.showRenameDownloadFolder(menu.screen, menu.folder)
        }
    }
    TrackMenuRow {
        objectName: "downloadFolderDelete"
        icon: "delete_outline"
        label: menu.deleteLabel
        onTapped: {
            menu.close()
            DownloadSheets.confirmDeleteDownloadFolder(menu.screen, menu.folder)
        }
    }
    Item {
        width: 1
        height: 12
    }
}
