import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Offline

// The page of /offline: the music files indexed on this computer on four tabs (folders, songs,
// artists, albums) with the search, the scan banner, the music-folders sheet and a shuffle button;
// on the desktop shell with at least one indexed file, the two panes of DesktopOffline instead.
// Nothing scans by itself but the folder watcher, which the page starts.
Item {
    id: screen
    objectName: "offlineScreen"

    readonly property string heading: "آفلاین"
    readonly property string searchTooltip: "جستجو"
    readonly property string foldersTooltip: "پوشه‌ها و اسکن"
    readonly property var tabLabels: ["پوشه‌ها", "آهنگ‌ها", "هنرمندان", "آلبوم‌ها"]
    readonly property string songsEmptyText: "آهنگی روی دستگاه پیدا نشد."

    readonly property OfflineScreenState screenState: OfflineScreenState {}
    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width) && screenState.rowCount > 0

    function showFolders() {
        const sheet = foldersSheet.createObject(screen, { screenState: screen.screenState }) as FoldersSheet
        sheet.open()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: screen.desktop ? wide : narrow
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: foldersSheet

        FoldersSheet {}
    }
    Component {
        id: wide

        DesktopOffline { screenState: screen.screenState }
    }
    Component {
        id: searchField

        OfflineSearchField { screenState: screen.screenState }
    }
    Component {
        id: narrow

        CvAppBarPage {
            id: page

            property int currentTab: 0

            title: screen.heading
            titleReplacement: screen.screenState.searching ? searchField : null
            actions: [
                Row {
                    PlayerIconButton {
                        objectName: "offlineSearchToggle"
                        width: 40
                        height: 40
                        iconSize: 22
                        color: CvThemeContext.palette.text
                        glyph: screen.screenState.searching ? "close" : "search"
                        tooltip: screen.searchTooltip
                        onTapped: screen.screenState.toggleSearch()
                    }
                    PlayerIconButton {
                        objectName: "offlineFoldersButton"
                        width: 40
                        height: 40
                        iconSize: 22
                        color: CvThemeContext.palette.text
                        glyph: "create_new_folder"
                        tooltip: screen.foldersTooltip
                        onTapped: screen.showFolders()
                    }
                }
            ]

            Flickable {
                id: tabBar
                objectName: "offlineTabs"
                width: parent.width
                height: visible ? 48 : 0
                visible: screen.screenState.rowCount > 0
                contentWidth: tabRow.width
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Row {
                    id: tabRow
                    height: tabBar.height

                    Repeater {
                        model: screen.tabLabels

                        Item {
                            id: tab
                            required property int index
                            required property string modelData
                            readonly property bool chosen: page.currentTab === tab.index
                            readonly property var labelStyle: tab.chosen ? CvThemeContext.components.tabBar.selectedLabelStyle
                                                                         : CvThemeContext.components.tabBar.unselectedLabelStyle

                            objectName: "offlineTab" + tab.index
                            width: label.implicitWidth + 32
                            height: tabRow.height

                            Text {
                                id: label
                                objectName: "offlineTabLabel"
                                anchors.centerIn: parent
                                text: tab.modelData
                                textFormat: Text.PlainText
                                font: tab.labelStyle.font
                                color: tab.labelStyle.color
                            }
                            Rectangle {
                                anchors.bottom: parent.bottom
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: parent.width - 16
                                height: 3
                                radius: 1.5
                                visible: tab.chosen
                                color: CvThemeContext.components.tabBar.indicator
                            }
                            CvTapArea {
                                anchors.fill: parent
                                onTapped: page.currentTab = tab.index
                            }
                        }
                    }
                }
                Rectangle {
                    y: tabBar.height - 1
                    width: Math.max(tabBar.width, tabRow.width)
                    height: 1
                    color: Qt.alpha(CvThemeContext.palette.border, 0.5)
                }
            }
            ScanBanner {
                id: banner
                anchors.top: tabBar.bottom
                width: parent.width
                height: visible ? implicitHeight : 0
                visible: screen.screenState.scanning
                screenState: screen.screenState
            }
            WatchNote {
                id: watchNote
                anchors.top: banner.bottom
                width: parent.width
                height: implicitHeight
                screenState: screen.screenState
            }
            Loader {
                anchors.top: watchNote.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                sourceComponent: screen.screenState.rowCount === 0 ? emptyIndex
                                 : page.currentTab === 1 ? songs
                                 : page.currentTab === 2 ? artists
                                 : page.currentTab === 3 ? albums : folders
            }
            Rectangle {
                id: fab
                objectName: "offlineShuffle"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                width: 56
                height: 56
                radius: 16
                visible: screen.screenState.visibleCount > 0 && !screen.screenState.scanning
                color: CvThemeContext.components.filledButton.background
                opacity: fabArea.pressed ? 0.85 : 1

                CvIcon {
                    anchors.centerIn: parent
                    name: "shuffle"
                    size: 24
                    color: CvThemeContext.components.filledButton.foreground
                }
                CvTapArea {
                    id: fabArea
                    anchors.fill: parent
                    radius: fab.radius
                    onTapped: DeviceTrackActions.shuffleAll(screen.screenState.rows)
                }
            }
        }
    }
    Component {
        id: emptyIndex

        ScanEmptyState { screenState: screen.screenState }
    }
    Component {
        id: folders

        GroupView {
            rows: screen.screenState.rows
            key: DeviceGroups.Folder
            icon: "folder"
        }
    }
    Component {
        id: songs

        SongsView {
            rows: screen.screenState.rows
            count: screen.screenState.visibleCount
            emptyText: screen.songsEmptyText
        }
    }
    Component {
        id: artists

        GroupView {
            rows: screen.screenState.rows
            key: DeviceGroups.Artist
            icon: "person"
        }
    }
    Component {
        id: albums

        GroupView {
            rows: screen.screenState.rows
            key: DeviceGroups.Album
            icon: "album"
        }
    }
}
