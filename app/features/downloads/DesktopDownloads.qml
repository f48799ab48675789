pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Downloads

// The downloads on the desktop shell, laid out left to right whatever the reading direction: the
// 300-wide folder pane ("بدون پوشه" and the listener's folders) on the left, and on the right the
// header, the storage card and the chosen folder's finished downloads that match the search.
Rectangle {
    id: view
    objectName: "desktopDownloads"

    required property Item page
    required property DownloadsScreenState screenState

    readonly property string paneTitle: "پوشه‌ها"
    readonly property string unfiledLabel: "بدون پوشه"
    readonly property string emptyTitle: "هنوز چیزی دانلود نکرده‌ای"
    readonly property string emptySubtitle: "از منوی هر آهنگ می‌توانی برای شنیدن آفلاین دانلود کنی."
    readonly property string emptyFolderTitle: "این پوشه خالی است"
    readonly property string emptyFolderSubtitle: "از منوی سه‌نقطهٔ هر دانلود، «انتقال به پوشه» را بزن."

    color: CvThemeContext.palette.background
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    CvFolderPane {
        id: pane
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 300
        title: view.paneTitle

        CvFolderTile {
            objectName: "downloadsPaneUnfiled"
            name: view.unfiledLabel
            count: view.screenState.unfiledCount
            icon: "download_done"
            selected: !view.screenState.folderSelected
            onTapped: view.screenState.selectUnfiled()
        }
        Repeater {
            model: view.screenState.folders

            CvFolderTile {
                required property downloadFolderEntry record
                objectName: "downloadsPaneFolder"
                name: record.name
                count: record.count
                icon: "folder"
                selected: view.screenState.folderSelected && view.screenState.selectedFolderId === record.id
                optionsAction: () => DownloadSheets.showFolderMenu(view.page, record.folder)
                onTapped: view.screenState.selectFolder(record.id)
            }
        }
    }
    Rectangle {
        id: divider
        anchors.left: pane.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.4)
    }
    Item {
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        DesktopHeader {
            id: header
            width: parent.width
            page: view.page
            screenState: view.screenState
        }
        StorageBar {
            id: storage
            anchors.top: header.bottom
            width: parent.width
            finished: view.screenState.finishedCount
            bytes: view.screenState.storageBytes
        }
        CvEmptyState {
            objectName: "desktopDownloadsEmpty"
            anchors.top: storage.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: view.screenState.rowCount === 0
            icon: "download"
            title: view.screenState.folderSelected ? view.emptyFolderTitle : view.emptyTitle
            subtitle: view.screenState.folderSelected ? view.emptyFolderSubtitle : view.emptySubtitle
        }
        ListView {
            id: rowList
            objectName: "desktopDownloadsList"
            anchors.top: storage.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: view.screenState.rowCount > 0
            clip: true
            model: view.screenState.rows
            boundsBehavior: Flickable.StopAtBounds
            delegate: DownloadTrackTile {
                required property downloadRow record
                width: rowList.width
                row: record
                list: view.screenState.rows
            }
            // Room for the player bar under the last row.
            bottomMargin: 96
        }
    }
}
