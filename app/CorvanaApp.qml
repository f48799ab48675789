import QtQuick
import QtQuick.Controls
import Lirafon.Core
import Lirafon.Widgets
import Lirafon

// The root of the screen tree: right to left, Persian, in the bundled font. It binds the router,
// the theme and the text scale (RootBindings), puts every page of the router under the deep-link
// listener and under the one playback gate listener. A change of theme fades from the old look to the new one over 200 ms.
Item {
    id: root
    objectName: "corvanaApp"

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    RootBindings {
        id: bindings
        deeplinkListener: links
        onThemeChanging: themeFade.begin()
    }
    DeeplinkListener {
        id: links
    }

    Item {
        id: content
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: CvThemeContext.palette.background
        }
        PlaybackGateListener {
            anchors.fill: parent
            RootNavigator {
                anchors.fill: parent
            }
        }
        // Messages stand above every sheet and dialog, which the window's overlay holds. They take
        // no input, so the overlay never counts a press or a wheel over one as outside a sheet.
        CvSnackBarHost {
            parent: root.Overlay.overlay
            anchors.fill: parent
            z: 1000000
            enabled: false
        }
    }

    // A picture of the old theme over the new one, fading out. It is a copy of the whole window,
    // so it exists only while the theme fades.
    Loader {
        id: themeFade
        anchors.fill: parent
        active: false
        sourceComponent: ShaderEffectSource {
            objectName: "themeFade"
            live: false
        }
        onLoaded: (item as ShaderEffectSource).sourceItem = content

        function begin() {
            if (!root.Window.window || !root.visible) {
                bindings.commitTheme()
                return
            }
            fade.stop()
            opacity = 1
            if (item)
                (item as ShaderEffectSource).scheduleUpdate()
            active = true
            waitForPicture.enabled = true
        }

        Connections {
            id: waitForPicture
            target: root.Window.window
            enabled: false
            function onFrameSwapped() {
                waitForPicture.enabled = false
                bindings.commitTheme()
                fade.start()
            }
        }
        NumberAnimation on opacity {
            id: fade
            running: false
            to: 0
            duration: 200
            onFinished: themeFade.active = false
        }
    }
}
