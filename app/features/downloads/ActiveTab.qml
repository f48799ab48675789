pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Downloads

// The downloads at work (queued, running, paused), newest first, under one bar of how far those
// of known size have come together.
Item {
    id: tab
    objectName: "downloadManagerActive"

    required property DownloadManagerState manager

    readonly property string emptyTitle: "دانلودی در جریان نیست"

    CvEmptyState {
        objectName: "downloadManagerActiveEmpty"
        anchors.fill: parent
        visible: tab.manager.activeCount === 0
        icon: "download_done"
        title: tab.emptyTitle
    }
    // Above the list, so that it stays in sight while the rows scroll.
    Item {
        id: overall
        width: parent.width
        visible: tab.manager.activeCount > 0
        height: tab.manager.overallKnown ? 28 : 8

        // Filled from the left, as the rows' own bars: the fill inside is left unmirrored too.
        Rectangle {
            objectName: "downloadManagerOverall"
            readonly property real value: tab.manager.overallProgress
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            visible: tab.manager.overallKnown
            height: 4
            radius: 2
            color: Qt.alpha(CvThemeContext.palette.textMuted, 0.25)

            Rectangle {
                objectName: "downloadManagerOverallFill"
                anchors.left: parent.left
                width: parent.width * parent.value
                height: parent.height
                radius: 2
                color: CvThemeContext.palette.accent
            }
        }
    }
    ListView {
        id: rowList
        objectName: "downloadManagerActiveList"
        anchors.top: overall.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: tab.manager.activeCount > 0
        clip: true
        model: tab.manager.active
        boundsBehavior: Flickable.StopAtBounds
        delegate: DownloadTrackTile {
            required property downloadRow record
            width: rowList.width
            row: record
            // Held in place after it left the downloads at work: nothing of it acts any more.
            enabled: !Array.from(tab.manager.leftKeys).includes(tab.manager.keyOf(record))
            opacity: enabled ? 1 : 0.45
        }

        // The rows stay in place under the pointer.
        HoverHandler {
            id: pointer
            onHoveredChanged: tab.manager.held = pointer.hovered
        }
    }
    Component.onDestruction: {
        if (tab.manager)
            tab.manager.held = false
    }
}
