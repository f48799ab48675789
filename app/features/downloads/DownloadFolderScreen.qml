pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One download folder's page, pushed over the downloads screen without a location of its own: the
// finished downloads of the folder, newest first; a tap plays the folder from that row. The title
// keeps the name the folder had when the page opened.
CvAppBarPage {
    id: screen
    objectName: "downloadFolderScreen"

    // The folder as it was when the page opened; route properties travel as plain values.
    required property double folderId
    required property string folderName

    readonly property string emptyTitle: "این پوشه خالی است"
    readonly property string emptySubtitle: "از منوی سه‌نقطهٔ هر دانلود، «انتقال به پوشه» را بزن."

    readonly property HolderModel rows: HolderModel {
        provider: "downloadsInFolderProvider"
        key: screen.folderId
    }

    title: folderName

    CvEmptyState {
        objectName: "downloadFolderEmpty"
        anchors.fill: parent
        visible: rowList.count === 0
        icon: "folder_open"
        title: screen.emptyTitle
        subtitle: screen.emptySubtitle
    }
    ListView {
        id: rowList
        objectName: "downloadFolderList"
        anchors.fill: parent
        clip: true
        model: screen.rows.model
        boundsBehavior: Flickable.StopAtBounds
        delegate: DownloadTrackTile {
            required property downloadRow record
            width: rowList.width
            row: record
            list: screen.rows.model
        }
        // Room for the player bar under the last row.
        bottomMargin: 96
    }
}
