pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Downloads

// The failed downloads, newest first, under a button that requests them all again.
Item {
    id: tab
    objectName: "downloadManagerFailed"

    required property DownloadManagerState manager

    readonly property string emptyTitle: "دانلود ناموفقی نداری"
    readonly property string retryAllLabel: "تلاش دوباره برای همه"

    CvEmptyState {
        objectName: "downloadManagerFailedEmpty"
        anchors.fill: parent
        visible: tab.manager.failedCount === 0
        icon: "check_circle"
        title: tab.emptyTitle
    }
    CvButton {
        id: retryAll
        objectName: "downloadManagerRetryAll"
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        visible: tab.manager.failedCount > 0
        icon: "refresh"
        label: tab.retryAllLabel
        onClicked: DownloadRows.retryFailed()
    }
    ListView {
        id: rowList
        objectName: "downloadManagerFailedList"
        anchors.top: retryAll.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        visible: tab.manager.failedCount > 0
        clip: true
        model: tab.manager.failed
        boundsBehavior: Flickable.StopAtBounds
        delegate: DownloadTrackTile {
            required property downloadRow record
            width: rowList.width
            row: record
        }
    }
}
