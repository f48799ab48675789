import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The panel at the end of the desktop frame's main row: the play queue or the playing track's
// lyric, as the side-panel selector says, or nothing and no width. Opening and closing animate
// the width; switching between queue and lyric swaps title and body at the same width.
Item {
    id: panel
    objectName: "desktopSidePanel"

    readonly property Holder _shown: Holder { provider: "sidePanelProvider" }
    readonly property var _selector: panel._shown.controller
    // The selector's value by number, as QML cannot name its lowercase enumerators.
    readonly property int _none: 0
    readonly property int _queue: 1
    readonly property int _lyric: 2
    readonly property int shown: panel._shown.value ?? panel._none

    width: panel.shown === panel._none ? 0 : 360
    visible: panel.width > 0
    clip: true
    Behavior on width {
        NumberAnimation {
            objectName: "desktopSidePanelMotion"
            duration: 180
            easing.type: Easing.OutQuad
        }
    }

    Rectangle {
        // The content keeps its full width while the panel opens and closes over it.
        width: 360
        height: parent.height
        color: CvThemeContext.palette.surface

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            PanelHeader {
                Layout.fillWidth: true
                title: panel.shown === panel._queue ? PlayerTexts.queue : PlayerTexts.lyric
                onCloseRequested: panel._selector.close()
            }
            PlayerQueueList {
                visible: panel.shown === panel._queue
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            PlayerLyricView {
                visible: panel.shown === panel._lyric
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
        // The thin border on the panel's right-hand edge, whatever the reading direction.
        Rectangle {
            x: parent.width - 1
            width: 1
            height: parent.height
            color: Qt.alpha(CvThemeContext.palette.border, 0.5)
        }
    }
}
