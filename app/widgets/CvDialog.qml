import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lirafon.Core

// A modal dialog centred in the window, on the palette's panel colour with 16-pixel corners, as wide
// as its content up to `maxWidth` and never wider than the window less a margin.
//
// Like CvBottomSheet it lives in the window's overlay: create it with
// `component.createObject(item, properties)` from any item of the window and `open()` it; it destroys itself once
// closed.
Popup {
    id: dialog
    objectName: "cvDialog"

    default property alias content: body.data
    property real maxWidth: 520
    property bool destroyOnClose: true

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    width: parent ? Math.min(maxWidth, parent.width - 48) : 0
    height: parent ? Math.min(body.implicitHeight, parent.height - 48) : 0
    anchors.centerIn: parent

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
    background: Rectangle {
        radius: 16
        color: CvThemeContext.palette.panel
        border.width: 1
        border.color: Qt.alpha(CvThemeContext.palette.border, 0.6)
    }
    // The content is made with the dialog, not deferred: the default property reaches into it.
    contentItem: Flickable { // qmllint disable deferred-property-id
        id: scroller
        clip: true
        // The overlay lies outside the pages' layout: the dialog reads right to left by itself.
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        Column {
            id: body
            width: scroller.width
        }
    }

    onClosed: if (destroyOnClose) destroy()
}
