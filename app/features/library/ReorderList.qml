pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Library

// The owner's reorder list over the page's own copy of the tracks, as high as all its rows: a row
// moves only by its handle, the rows it passes making way, and the page's scroll view scrolls while
// the dragged row nears its top or bottom edge. Each drop that moved a row saves the new order. From
// the keyboard, a handle is a stop of the Tab order and Ctrl+Up or Ctrl+Down moves its row.
Column {
    id: list
    objectName: "reorderList"

    required property UserPlaylistPageState page
    required property Flickable flickable

    readonly property real rowHeight: 64
    // How near the scroll view's edge the pointer starts it scrolling, and how far it goes a frame.
    readonly property real edge: 56
    readonly property real scrollStep: 12
    // The dragged row's current position in the copy (-1: none), and where the drag began.
    property int _dragged: -1
    property int _from: -1
    // Where in its row the handle was taken, and the pointer, in the list's coordinates.
    property real _grab: 0
    property real _pointerY: 0
    property real _sceneY: 0

    function _take(row, handle, mouse) {
        list._sceneY = handle.mapToItem(null, mouse.x, mouse.y).y
        list._pointerY = list.mapFromItem(null, 0, list._sceneY).y
        list._grab = list._pointerY - row * list.rowHeight
        list._from = row
        list._dragged = row
    }
    function _follow() {
        list._pointerY = list.mapFromItem(null, 0, list._sceneY).y
        const centre = list._pointerY - list._grab + list.rowHeight / 2
        const target = Math.max(0, Math.min(repeater.count - 1, Math.floor(centre / list.rowHeight)))
        if (target !== list._dragged) {
            list.page.moveInOrder(list._dragged, target)
            list._dragged = target
        }
    }
    function _drop() {
        const moved = list._dragged !== list._from
        list._dragged = -1
        list._from = -1
        if (moved)
            list.page.saveOrder()
    }
    // Ctrl+Up and Ctrl+Down on a focused handle move its row one place, saved as a drop is; the
    // handle keeps the focus. Other keys go on to the controls around.
    function _step(row, by, event) {
        if ((event.modifiers & ~Qt.KeypadModifier) !== Qt.ControlModifier) {
            event.accepted = false
            return
        }
        const target = row + by
        if (list._dragged < 0 && target >= 0 && target < repeater.count) {
            list.page.moveInOrder(row, target)
            list.page.saveOrder()
        }
    }
    // Scrolls the page by up to one step toward the edge the pointer is near.
    function _scrollNearEdges() {
        const view = list.flickable
        const inView = view.mapFromItem(null, 0, list._sceneY).y
        let step = 0
        if (inView < list.edge)
            step = -list.scrollStep
        else if (inView > view.height - list.edge)
            step = list.scrollStep
        const top = view.originY
        const bottom = Math.max(top, view.originY + view.contentHeight - view.height)
        const next = Math.max(top, Math.min(bottom, view.contentY + step))
        if (next !== view.contentY) {
            view.contentY = next
            list._follow()
        }
    }

    Repeater {
        id: repeater
        model: list.page.order
        delegate: Item {
            id: slot
            required property int index
            required property trackLight record
            readonly property bool dragged: list._dragged === slot.index

            objectName: "reorderRow" + slot.index
            width: list.width
            height: list.rowHeight
            z: slot.dragged ? 1 : 0

            Rectangle {
                id: body
                objectName: "reorderRowBody"
                width: slot.width
                height: slot.height
                y: slot.dragged ? list._pointerY - list._grab - slot.y : 0
                color: slot.dragged ? CvThemeContext.palette.panel : "transparent"
                radius: 8

                CvImage {
                    id: cover
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    radius: 8
                    source: slot.record.cover
                }
                Column {
                    anchors.left: cover.right
                    anchors.leftMargin: 12
                    anchors.right: handle.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        objectName: "reorderRowTitle"
                        width: parent.width
                        text: slot.record.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: CvThemeContext.textTheme.bodyLarge.font
                        color: CvThemeContext.palette.text
                    }
                    Text {
                        width: parent.width
                        text: slot.record.singer
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: CvThemeContext.textTheme.bodySmall.font
                        color: CvThemeContext.palette.textMuted
                    }
                }
                Item {
                    id: handle
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44

                    CvIcon {
                        anchors.centerIn: parent
                        name: "drag_handle"
                        size: 24
                        color: CvThemeContext.palette.textMuted
                    }
                    CvTapArea {
                        id: grip
                        objectName: "reorderHandle" + slot.index
                        anchors.fill: parent
                        radius: width / 2
                        preventStealing: true
                        cursorShape: Qt.SizeVerCursor
                        onPressed: mouse => list._take(slot.index, grip, mouse)
                        onPositionChanged: mouse => {
                            list._sceneY = grip.mapToItem(null, mouse.x, mouse.y).y
                            list._follow()
                        }
                        onReleased: list._drop()
                        onCanceled: list._drop()
                        Keys.onUpPressed: event => list._step(slot.index, -1, event)
                        Keys.onDownPressed: event => list._step(slot.index, 1, event)
                    }
                }
            }
            // The focused handle stays in view as its row moves.
            onYChanged: {
                if (grip.activeFocus)
                    CvFocus.reveal(grip)
            }
        }
    }
    Timer {
        interval: 16
        repeat: true
        running: list._dragged >= 0
        onTriggered: list._scrollNearEdges()
    }
}
