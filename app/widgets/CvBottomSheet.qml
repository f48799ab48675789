import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lirafon.Core

// A modal sheet that rises from the bottom of the window, as tall as its content needs (scrolling
// beyond nine tenths of the window), at most 640 wide and centred on wider windows. Its panel has
// rounded top corners, a thin top border and a drag handle.
//
// Sheets live in the window's overlay, not in the page that opens them: create one with
// `component.createObject(item, properties)` from any item of the window and `open()` it; it destroys itself once
// closed. Work that goes on after the sheet closed must not reach into the sheet.
Popup {
    id: sheet
    objectName: "cvBottomSheet"

    // The sheet's content, laid out in one column.
    default property alias content: body.data
    property bool destroyOnClose: true

    // Beyond this height the content scrolls.
    property real maxHeight: parent ? parent.height * 0.9 : 0
    // Above 0: the sheet opens this tall whatever its content, and its handle drags it up to
    // maxHeight and back.
    property real restingHeight: 0
    property real _raised: 0

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    width: parent ? Math.min(parent.width, 640) : 0
    height: Math.min(maxHeight, restingHeight > 0 ? restingHeight + _raised : body.implicitHeight + handleArea.height)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: 220; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 0; duration: 180; easing.type: Easing.InCubic }
    }
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    background: Item {
        // The top corners are rounded; the bottom ones sit on the window's edge.
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -24
            radius: 24
            color: CvThemeContext.palette.panel
            border.width: 1
            border.color: Qt.alpha(CvThemeContext.palette.border, 0.6)
        }
    }

    // The content is made with the sheet, not deferred: the default property reaches into it.
    contentItem: Item { // qmllint disable deferred-property-id
        clip: true
        // The overlay lies outside the pages' layout: the sheet reads right to left by itself.
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        Item {
            id: handleArea
            width: parent.width
            height: 20
            Rectangle {
                objectName: "cvBottomSheetHandle"
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: Qt.alpha(CvThemeContext.palette.textMuted, 0.5)
            }
            DragHandler {
                property real _from: 0
                objectName: "cvBottomSheetDrag"
                enabled: sheet.restingHeight > 0
                target: null
                xAxis.enabled: false
                onActiveChanged: if (active) _from = sheet._raised
                onTranslationChanged: sheet._raised = Math.max(0, Math.min(sheet.maxHeight - sheet.restingHeight, _from - translation.y))
            }
        }
        Flickable {
            id: scroller
            anchors.top: handleArea.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentWidth: width
            contentHeight: body.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            ScrollBar.vertical: ScrollBar { policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
            Column {
                id: body
                width: scroller.width
            }
        }
    }

    onClosed: if (destroyOnClose) destroy()
}
