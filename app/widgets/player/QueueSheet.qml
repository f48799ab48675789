pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The play queue in a tall sheet: a tap skips to an entry, a handle drags an entry into a new
// place, a remove button drops one, and the selection mode (its header button, or a long press)
// removes many. The playing entry can be neither removed, moved nor selected. The sheet keeps only
// its selection; every change comes back from the handler as a new queue.
PlayerSheetFrame {
    id: sheet
    objectName: "queueSheet"

    readonly property Holder _state: Holder { provider: "playbackStateProvider" }
    readonly property int current: _state.value ? _state.value.queueIndex : -1
    readonly property bool playing: _state.value ? _state.value.playing : false
    readonly property int others: rows.count - (sheet.current >= 0 ? 1 : 0)

    property bool selecting: false
    // Queue indices in the order they were chosen.
    property var selection: []
    readonly property bool allSelected: sheet.others >= 1 && sheet.selection.length >= sheet.others

    function isSelected(index: int): bool {
        return sheet.selection.indexOf(index) >= 0
    }
    function toggle(index: int) {
        const at = sheet.selection.indexOf(index)
        const next = sheet.selection.slice()
        if (at >= 0)
            next.splice(at, 1)
        else
            next.push(index)
        sheet.selection = next
    }
    function exitSelection() {
        sheet.selecting = false
        sheet.selection = []
    }
    function selectAll() {
        const next = []
        for (let i = 0; i < rows.count; ++i) {
            if (i !== sheet.current)
                next.push(i)
        }
        sheet.selection = next
    }
    function deleteSelected() {
        const chosen = sheet.selection.slice()
        sheet.exitSelection()
        PlayActions.removeQueueItems(chosen)
    }

    openShare: 0.70
    maxShare: 0.92

    PlayerQueueModel { id: queue }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The header, in normal mode.
        RowLayout {
            objectName: "queueSheetHeader"
            visible: !sheet.selecting
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 20
            spacing: 0

            Text {
                text: PlayerTexts.queue
                font: CvThemeContext.textTheme.titleMedium.font
                color: CvThemeContext.palette.text
            }
            Text {
                objectName: "queueSheetLength"
                Layout.leftMargin: 8
                text: rows.count + PlayerTexts.trackCountSuffix
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
            Item { Layout.fillWidth: true }
            PlayerIconButton {
                objectName: "queueSheetSelect"
                enabled: rows.count > 0
                glyph: "checklist"
                color: CvThemeContext.palette.textMuted
                tooltip: PlayerTexts.selectForRemoval
                onTapped: {
                    sheet.selection = []
                    sheet.selecting = true
                }
            }
        }
        // The header, in selection mode.
        RowLayout {
            objectName: "queueSheetSelectionHeader"
            visible: sheet.selecting
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 0

            PlayerIconButton {
                objectName: "queueSheetCancel"
                glyph: "close"
                color: CvThemeContext.palette.text
                tooltip: PlayerTexts.cancel
                onTapped: sheet.exitSelection()
            }
            Text {
                objectName: "queueSheetSelected"
                text: PlayerTexts.selectedPrefix + sheet.selection.length
                font: CvThemeContext.textTheme.titleSmall.font
                color: CvThemeContext.palette.text
            }
            Item { Layout.fillWidth: true }
            PlayerIconButton {
                objectName: "queueSheetSelectAll"
                glyph: sheet.allSelected ? "deselect" : "select_all"
                color: CvThemeContext.palette.textMuted
                tooltip: sheet.allSelected ? PlayerTexts.deselectAll : PlayerTexts.selectAll
                onTapped: {
                    if (sheet.allSelected)
                        sheet.selection = []
                    else
                        sheet.selectAll()
                }
            }
            PlayerIconButton {
                objectName: "queueSheetDelete"
                enabled: sheet.selection.length > 0
                glyph: "delete"
                color: enabled ? "#E5484D" : Qt.alpha(CvThemeContext.palette.textMuted, 0.4)
                tooltip: PlayerTexts.removeFromQueue
                onTapped: sheet.deleteSelected()
            }
        }

        ListView {
            id: rows
            objectName: "queueSheetList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: queue
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: Item {
                id: row
                objectName: "queueSheetRow"

                required property int index
                required property string mediaId
                required property string title
                required property string artist
                required property string cover
                required property bool current

                readonly property bool choosable: sheet.selecting && !row.current
                readonly property bool chosen: sheet.isSelected(row.index)
                // How far the handle has dragged the row; the queue moves once it is let go.
                property real dragOffset: 0

                width: ListView.view.width
                height: 64
                z: handleDrag.active ? 2 : 1
                transform: Translate { y: row.dragOffset }

                Rectangle {
                    anchors.fill: parent
                    color: handleDrag.active ? Qt.alpha(CvThemeContext.palette.text, 0.08) : "transparent"
                }
                CvTapArea {
                    objectName: "queueSheetRowTap"
                    anchors.fill: parent
                    onTapped: {
                        if (!sheet.selecting)
                            PlayActions.skipToQueueItem(row.index)
                        else if (!row.current)
                            sheet.toggle(row.index)
                    }
                    onPressAndHold: {
                        if (row.current)
                            return
                        sheet.selecting = true
                        if (!row.chosen)
                            sheet.toggle(row.index)
                    }
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 8
                    spacing: 12

                    CvImage {
                        objectName: "queueSheetCover"
                        visible: !row.choosable
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        radius: 8
                        source: row.cover
                    }
                    CheckBox {
                        objectName: "queueSheetCheck"
                        visible: row.choosable
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        checked: row.chosen
                        onToggled: sheet.toggle(row.index)
                    }
                    QueueEntryText {
                        Layout.fillWidth: true
                        title: row.title
                        artist: row.artist
                        current: row.current
                    }
                    NowPlayingBars {
                        objectName: "queueSheetBars"
                        visible: row.current && !sheet.selecting
                        barsHeight: 18
                        animating: sheet.playing
                        Layout.rightMargin: 12
                    }
                    PlayerIconButton {
                        objectName: "queueSheetRemove"
                        visible: !row.current && !sheet.selecting
                        glyph: "close"
                        iconSize: 18
                        color: CvThemeContext.palette.textMuted
                        tooltip: PlayerTexts.removeFromQueue
                        onTapped: PlayActions.removeQueueItemAt(row.index)
                    }
                    Item {
                        objectName: "queueSheetHandle"
                        visible: !row.current && !sheet.selecting
                        Layout.preferredWidth: 40
                        Layout.fillHeight: true
                        CvIcon {
                            anchors.centerIn: parent
                            name: "drag_handle"
                            size: 20
                            color: CvThemeContext.palette.textMuted
                        }
                        DragHandler {
                            id: handleDrag
                            target: null
                            xAxis.enabled: false
                            // The list must not take the drag over as a flick.
                            grabPermissions: PointerHandler.CanTakeOverFromAnything
                            onTranslationChanged: if (handleDrag.active) row.dragOffset = handleDrag.translation.y
                            onActiveChanged: {
                                if (handleDrag.active)
                                    return
                                const to = Math.max(0, Math.min(rows.count - 1, Math.round(row.index + row.dragOffset / row.height)))
                                row.dragOffset = 0
                                if (to !== row.index)
                                    queue.move(row.index, to)
                            }
                        }
                    }
                }
            }
        }
    }
}
