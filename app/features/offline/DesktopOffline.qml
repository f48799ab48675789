pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Offline

// Device music on the desktop shell, laid out left to right whatever the reading direction: the
// scan banner across the top while a scan runs; below it the 300-wide pane of the folders of the
// visible files ("همهٔ آهنگ‌ها" first), a divider, and the content: the header over the songs,
// artists or albums of the chosen folder. No shuffle and no folders sheet here.
Rectangle {
    id: view
    objectName: "desktopOffline"

    required property OfflineScreenState screenState

    readonly property string paneTitle: "پوشه‌های حافظه"
    readonly property string allLabel: "همهٔ آهنگ‌ها"
    readonly property string songsEmptyText: "آهنگی در این پوشه نیست."

    readonly property DesktopOfflineState desktopState: DesktopOfflineState { source: view.screenState.rows }

    color: CvThemeContext.palette.background
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    ScanBanner {
        id: banner
        width: parent.width
        height: visible ? implicitHeight : 0
        visible: view.screenState.scanning
        screenState: view.screenState
    }
    WatchNote {
        id: watchNote
        anchors.top: banner.bottom
        width: parent.width
        height: implicitHeight
        screenState: view.screenState
        // The page runs left to right; the note is Persian text.
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
    }
    CvFolderPane {
        id: pane
        anchors.left: parent.left
        anchors.top: watchNote.bottom
        anchors.bottom: parent.bottom
        width: 300
        title: view.paneTitle

        CvFolderTile {
            objectName: "offlinePaneAll"
            name: view.allLabel
            count: view.desktopState.allCount
            icon: "library_music"
            selected: !view.desktopState.folderSelected
            onTapped: view.desktopState.selectAll()
        }
        Repeater {
            model: view.desktopState.folders

            CvFolderTile {
                required property deviceGroupEntry record
                objectName: "offlinePaneFolder"
                name: record.title
                count: record.count
                icon: "folder"
                selected: view.desktopState.folderSelected && view.desktopState.selectedFolder === record.name
                onTapped: view.desktopState.selectFolder(record.name)
            }
        }
    }
    Rectangle {
        id: divider
        anchors.left: pane.right
        anchors.top: watchNote.bottom
        anchors.bottom: parent.bottom
        width: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.4)
    }
    Item {
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: watchNote.bottom
        anchors.bottom: parent.bottom

        ContentHeader {
            id: header
            width: parent.width
            screenState: view.screenState
            desktopState: view.desktopState
        }
        SongsView {
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: view.desktopState.view !== 1 && view.desktopState.view !== 2
            rows: view.desktopState.shownRows
            count: view.desktopState.shownCount
            emptyText: view.songsEmptyText
        }
        GroupView {
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: view.desktopState.view === 1
            rows: view.desktopState.shownRows
            key: DeviceGroups.Artist
            icon: "person"
        }
        GroupView {
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: view.desktopState.view === 2
            rows: view.desktopState.shownRows
            key: DeviceGroups.Album
            icon: "album"
        }
    }
}
