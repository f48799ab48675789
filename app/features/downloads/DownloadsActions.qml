import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Downloads

// The four buttons of the downloads screen's bars, in both layouts: search (close while
// searching), a new folder, the download manager under the count of active downloads, and the
// download settings.
Row {
    id: actions

    required property DownloadsScreenState screenState
    // The view the sheets and dialogs open over.
    required property Item page

    readonly property string searchTooltip: "جستجو"
    readonly property string newFolderTooltip: "پوشهٔ جدید"
    readonly property string managerTooltip: "مدیر دانلود"
    readonly property string settingsTooltip: "تنظیمات دانلود"
    // The count of active downloads is written in Latin digits, its overflow too.
    readonly property string activeOverflow: "+99"

    spacing: 0

    BarButton {
        objectName: "downloadsSearchToggle"
        glyph: actions.screenState.searchShown ? "close" : "search"
        tooltip: actions.searchTooltip
        onTapped: actions.screenState.toggleSearch()
    }
    BarButton {
        objectName: "downloadsNewFolder"
        glyph: "create_new_folder"
        tooltip: actions.newFolderTooltip
        onTapped: DownloadSheets.showCreateDownloadFolder(actions.page)
    }
    BarButton {
        objectName: "downloadsManager"
        glyph: "downloading"
        tooltip: actions.managerTooltip
        onTapped: Router.push(Locations.downloadManager())

        CvCountBadge {
            objectName: "downloadsActiveBadge"
            anchors.top: parent.top
            anchors.topMargin: 2
            anchors.left: parent.horizontalCenter
            visible: actions.screenState.activeCount > 0
            count: actions.screenState.activeCount
            overflowText: actions.activeOverflow
        }
    }
    BarButton {
        objectName: "downloadsSettings"
        glyph: "tune"
        tooltip: actions.settingsTooltip
        onTapped: DownloadSheets.showSettingsSheet(actions.page)
    }

    component BarButton: PlayerIconButton {
        width: 40
        height: 40
        iconSize: 22
        color: CvThemeContext.palette.text
    }
}
