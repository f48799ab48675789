import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Pull to refresh over a vertical Flickable: dragging its content down past the top (with the
// mouse or a finger) by more than `threshold` and letting go asks for a refresh. The indicator
// follows the pull and then stays while `refreshing` is true, which the caller binds to "the new
// value has not arrived yet". Lay it over the flickable (declared after it, anchors.fill); it
// takes no input of its own, so the flickable keeps every drag and click.
Item {
    id: control
    objectName: "pullToRefresh"

    property Flickable flickable
    property bool refreshing: false
    // How far past its top the content must be pulled before letting go asks for a refresh.
    property real threshold: 64

    signal refreshRequested()

    // How far the content is pulled down past its top; 0 when it is not.
    readonly property real pulled: control.flickable ? Math.max(0, -control.flickable.verticalOvershoot) : 0
    // Whether letting go now asks for a refresh: the current drag pulled past the threshold and
    // was not pushed back above it.
    property bool _armed: false

    Connections {
        target: control.flickable
        function onVerticalOvershootChanged() {
            if (control.flickable.dragging)
                control._armed = control.pulled >= control.threshold
        }
        function onDraggingChanged() {
            if (control.flickable.dragging)
                return
            const requested = control._armed
            control._armed = false
            if (requested)
                control.refreshRequested()
        }
    }

    Rectangle {
        id: indicator
        objectName: "pullToRefreshIndicator"

        readonly property real progress: Math.min(1, control.pulled / control.threshold)
        readonly property real restY: 16

        anchors.horizontalCenter: parent.horizontalCenter
        width: 40
        height: 40
        radius: 20
        y: control.refreshing ? restY : -height + progress * (restY + height)
        visible: control.refreshing || control.pulled > 0
        opacity: control.refreshing ? 1 : progress
        color: CvThemeContext.palette.surface
        border.color: CvThemeContext.palette.border
        border.width: 1

        CvSpinner {
            objectName: "pullToRefreshSpinner"
            anchors.centerIn: parent
            width: 22
            height: 22
            color: CvThemeContext.palette.accent
            // Still while pulled, turning once the refresh runs.
            visible: control.refreshing
        }
        CvIcon {
            anchors.centerIn: parent
            visible: !control.refreshing
            name: "refresh"
            size: 22
            rotation: indicator.progress * 270
            color: CvThemeContext.palette.accent
        }
    }
}
