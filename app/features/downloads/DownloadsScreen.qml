import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Downloads

// The page of /downloads: the finished downloads in no folder, the listener's folders with their
// counts and the space the downloads take, in one column below the desktop shell and in two panes
// (DesktopDownloads) on it; both share the search. Without the feature, or signed out, it says so
// and reads nothing of the downloads; when their file cannot be read, it says so and where it lies.
Item {
    id: screen
    objectName: "downloadsScreen"

    readonly property string heading: "دانلودها"
    readonly property string listHeading: "دانلود شده‌ها"
    readonly property string unsupportedTitle: "دانلود روی نسخهٔ وب در دسترس نیست"
    readonly property string unsupportedSubtitle: "برای شنیدن آفلاین، اپ اندروید یا دسکتاپ را نصب کن."
    readonly property string guestTitle: "برای دانلود وارد شو"
    readonly property string signInLabel: "ورود به حساب"
    readonly property string emptyTitle: "هنوز چیزی دانلود نکرده‌ای"
    readonly property string emptySubtitle: "از منوی هر آهنگ می‌توانی برای شنیدن آفلاین دانلود کنی."
    readonly property string unreadableTitle: "فهرست دانلودها خوانده نشد"
    readonly property string unreadableSubtitle: "فایل دانلودها خوانا نیست و دست‌نخورده ماند. تا خوانا نشود، دانلود تازه‌ای شروع نمی‌شود. جای فایل:"
    readonly property string createFolderLabel: "ساخت پوشه"
    readonly property string unfiledLabel: "بدون پوشه"

    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width)
    readonly property DownloadsScreenState screenState: DownloadsScreenState { twoPanes: screen.desktop }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (screen.screenState.shown) {
            case DownloadsScreenState.Unsupported: return unsupported
            case DownloadsScreenState.SignedOut: return guest
            case DownloadsScreenState.Unreadable: return unreadable
            }
            return screen.desktop ? wide : narrow
        }
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: unsupported

        CvAppBarPage {
            title: screen.heading

            CvEmptyState {
                objectName: "downloadsUnsupported"
                anchors.fill: parent
                icon: "cloud_off"
                title: screen.unsupportedTitle
                subtitle: screen.unsupportedSubtitle
            }
        }
    }
    Component {
        id: guest

        CvAppBarPage {
            title: screen.heading

            CvEmptyState {
                objectName: "downloadsGuest"
                anchors.fill: parent
                icon: "download"
                title: screen.guestTitle
                actionLabel: screen.signInLabel
                action: () => Router.push(Locations.auth())
            }
        }
    }
    Component {
        id: unreadable

        CvAppBarPage {
            title: screen.heading

            CvEmptyState {
                objectName: "downloadsUnreadable"
                anchors.fill: parent
                icon: "error_outline"
                title: screen.unreadableTitle
                // The path isolated, so that its slashes stay in place inside the right-to-left text.
                subtitle: screen.unreadableSubtitle + "\n\u2066" + screen.screenState.unreadablePlace + "\u2069"
            }
        }
    }
    Component {
        id: wide

        DesktopDownloads {
            page: screen
            screenState: screen.screenState
        }
    }
    Component {
        id: narrow

        CvAppBarPage {
            title: screen.listHeading
            titleReplacement: screen.screenState.searchShown ? searchField : null
            actions: [
                DownloadsActions {
                    page: screen
                    screenState: screen.screenState
                }
            ]

            ListView {
                id: rowList
                objectName: "downloadsList"
                anchors.fill: parent
                model: screen.screenState.rows
                boundsBehavior: Flickable.StopAtBounds
                header: Column {
                    width: rowList.width

                    StorageBar {
                        width: parent.width
                        finished: screen.screenState.finishedCount
                        bytes: screen.screenState.storageBytes
                    }
                    Repeater {
                        model: screen.screenState.folders

                        DownloadFolderTile {
                            required property downloadFolderEntry record
                            name: record.name
                            count: record.count
                            onTapped: Router.pushPage("DownloadFolderScreen", { folderId: record.id, folderName: record.name }, true)
                            onOptionsTapped: DownloadSheets.showFolderMenu(screen, record.folder)
                        }
                    }
                    CvEmptyState {
                        objectName: "downloadsEmpty"
                        width: parent.width
                        visible: screen.screenState.rowCount === 0 && screen.screenState.folderCount === 0
                        height: implicitHeight + 48
                        icon: "download"
                        title: screen.emptyTitle
                        subtitle: screen.emptySubtitle
                        actionLabel: screen.createFolderLabel
                        action: () => DownloadSheets.showCreateDownloadFolder(screen)
                    }
                    Text {
                        objectName: "downloadsUnfiledLabel"
                        width: parent.width
                        visible: screen.screenState.rowCount > 0 && screen.screenState.folderCount > 0
                        leftPadding: 20
                        rightPadding: 20
                        topPadding: 16
                        bottomPadding: 6
                        text: screen.unfiledLabel
                        textFormat: Text.PlainText
                        font.family: CvThemeContext.textTheme.labelLarge.font.family
                        font.pixelSize: 13 * CvTextScale.factor
                        font.weight: Font.DemiBold
                        color: CvThemeContext.palette.textMuted
                    }
                }
                delegate: DownloadTrackTile {
                    required property downloadRow record
                    width: rowList.width
                    row: record
                    list: screen.screenState.rows
                }
                // Room for the player bar under the last row.
                footer: Item {
                    width: rowList.width
                    height: 96
                }
            }
        }
    }
    Component {
        id: searchField

        DownloadsSearchField { screenState: screen.screenState }
    }
}
