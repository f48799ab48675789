pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Shell

// Puts its content into the frame of the window's width class: the desktop frame from 1024
// logical pixels, the navigation rail from 600, the bottom bar below. The content is moved, never
// rebuilt, when the window crosses a boundary.
Item {
    id: frame

    // The shell's navigation state, or null on a page pushed over the shell.
    property var shell: null
    // Whether a pushed page shows the navigation on narrow and medium windows.
    property bool bottomNav: true
    property Item content: null

    readonly property real windowWidth: Window.window ? Window.width : width
    readonly property int widthClass: Breakpoints.widthClass(windowWidth)
    readonly property string layoutName: widthClass === Breakpoints.Desktop ? "desktop"
                                         : widthClass === Breakpoints.Tablet && (shell !== null || bottomNav) ? "tablet"
                                         : "mobile"
    property Item _layout: null
    // Frames are made only once this item is complete: one made while it is still being created
    // would come back into the scene when its creation completes.
    property bool _complete: false

    Component {
        id: desktopLayout
        DesktopScaffold { shell: frame.shell }
    }
    Component {
        id: tabletLayout
        TabletLayout {
            shell: frame.shell
            offlineBanner: frame.shell !== null
            miniPlayerSafeBottom: frame.shell === null
        }
    }
    Component {
        id: mobileLayout
        MobileLayout {
            shell: frame.shell
            navigation: frame.shell !== null || frame.bottomNav
            offlineBanner: frame.shell !== null
            miniPlayerSafeBottom: frame.shell === null && !frame.bottomNav
        }
    }

    function _rebuild() {
        if (!content || !_complete)
            return
        content.parent = frame
        if (_layout) {
            // Out of the scene at once; the old frame is deleted later.
            _layout.visible = false
            _layout.parent = null
            _layout.destroy()
        }
        const component = layoutName === "desktop" ? desktopLayout : layoutName === "tablet" ? tabletLayout : mobileLayout
        _layout = component.createObject(frame, { width: frame.width, height: frame.height })
        _layout.anchors.fill = frame
        content.parent = _layout.contentSlot
        content.anchors.fill = _layout.contentSlot
    }

    onLayoutNameChanged: _rebuild()
    onContentChanged: _rebuild()
    Component.onCompleted: {
        _complete = true
        _rebuild()
    }
}
