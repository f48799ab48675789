import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Lirafon.Core

// The frame of the player's tall sheets: a modal panel rising from the bottom of the window at a
// share of its height, which the handle drags up to a larger share (or down, to close), on the
// playing cover's deep colour. At most 640 wide and centred on wider windows. Its content fills
// the panel below the handle and scrolls by itself, so the sheet keeps its size meanwhile.
Popup {
    id: sheet

    default property alias content: body.data
    property real openShare: 0.75
    property real maxShare: 0.95
    // The least share the handle drags the sheet down to; below 60 % of the opening share it closes.
    property real minShare: 0.1

    readonly property Holder _colors: Holder { provider: "nowPlayingColorsProvider" }
    // The playing cover's deep colour; a sheet that is not about the playing track sets its own.
    property color surface: _colors.value ? _colors.value.deep : CvThemeContext.palette.surface
    property real _share: openShare

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    width: parent ? Math.min(parent.width, 640) : 0
    height: parent ? parent.height * sheet._share : 0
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
        // Only the top corners are rounded; the bottom ones sit on the window's edge.
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -16
            radius: 16
            color: sheet.surface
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
            objectName: "playerSheetHandle"
            width: parent.width
            height: 20
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                width: 36
                height: 4
                radius: 2
                color: Qt.alpha(CvThemeContext.palette.textMuted, 0.4)
            }
            DragHandler {
                id: resize
                target: null
                xAxis.enabled: false
                property real startShare
                onActiveChanged: {
                    if (resize.active) {
                        resize.startShare = sheet._share
                    } else if (sheet._share < sheet.openShare * 0.6) {
                        sheet.close()
                    }
                }
                onTranslationChanged: {
                    if (resize.active && sheet.parent)
                        sheet._share = Math.min(sheet.maxShare, Math.max(sheet.minShare, resize.startShare - resize.translation.y / sheet.parent.height))
                }
            }
        }
        Item {
            id: body
            anchors.top: handleArea.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }

    onClosed: sheet.destroy()
}
