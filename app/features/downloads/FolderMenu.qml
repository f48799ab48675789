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

    // What the chosen entry opens once the sheet has gone: a dialog opened while the sheet still
    // slides away would leave the sheet's veil over the screen.
    property var _then: null

    function _choose(then) {
        menu._then = then
        menu.close()
    }

    onClosed: {
        if (menu._then)
            menu._then.call(null)
    }

    TrackMenuRow {
        objectName: "downloadFolderRename"
        icon: "drive_file_rename_outline"
        label: menu.renameLabel
        onTapped: menu._choose(() => DownloadSheets.showRenameDownloadFolder(menu.screen, menu.folder))
    }
    TrackMenuRow {
        objectName: "downloadFolderDelete"
        icon: "delete_outline"
        label: menu.deleteLabel
        onTapped: menu._choose(() => DownloadSheets.confirmDeleteDownloadFolder(menu.screen, menu.folder))
    }
    Item {
        width: 1
        height: 12
    }
}
