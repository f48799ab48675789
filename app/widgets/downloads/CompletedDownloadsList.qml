import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Every finished download, newest first, built lazily: a tap plays them all from the tapped one.
// The caller's `leading` view scrolls above the rows (the offline home's notice and title); with
// no finished download the list shows `emptyView` under it, by default "هنوز چیزی دانلود
// نکرده‌ای".
ListView {
    id: list
    objectName: "completedDownloadsList"

    // Shown above the rows, and above the empty view.
    property Component leading: null
    property Component emptyView: defaultEmpty
    readonly property bool empty: count === 0

    readonly property string emptyTitle: "هنوز چیزی دانلود نکرده‌ای"
    readonly property string emptySubtitle: "از منوی هر آهنگ می‌توانی برای شنیدن آفلاین دانلود کنی."

    HolderModel {
        id: completed
        provider: "completedDownloadsProvider"
    }

    model: completed.model
    // No current row: the list opens at its top, the leading view shown.
    currentIndex: -1
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // The header, the footer and the rows are made by the list, from this file's scope.
    // qmllint disable unqualified
    header: Loader {
        width: list.width
        sourceComponent: list.leading
    }
    footer: Loader {
        width: list.width
        active: list.empty
        sourceComponent: list.emptyView
    }
    delegate: DownloadTrackTile {
        id: tile
        required property downloadRow record
        width: ListView.view.width
        row: tile.record
        tap: () => DownloadRows.play(completed.model, tile.record)
    }

    Component {
        id: defaultEmpty
        CvEmptyState {
            objectName: "completedDownloadsEmpty"
            icon: "download"
            title: list.emptyTitle
            subtitle: list.emptySubtitle
        }
    }
    // qmllint enable unqualified
}
