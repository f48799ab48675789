import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The bottom bar of the desktop frame: the current track on the left, the transport in the middle
// and the options on the right, left to right whatever the interface direction. Without a current
// track it takes no height.
Rectangle {
    id: bar
    objectName: "desktopPlayerBar"

    readonly property Holder _track: Holder { provider: "nowPlayingProvider" }
    readonly property var track: _track.value ?? null

    visible: track !== null
    implicitHeight: track !== null ? 88 : 0
    color: CvThemeContext.palette.panel

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.5)
    }
    Loader {
        anchors.fill: parent
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        active: bar.track !== null
        sourceComponent: RowLayout {
            spacing: 16
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            BarTrackInfo {
                Layout.preferredWidth: 300
                Layout.alignment: Qt.AlignVCenter
                track: bar.track // qmllint disable unqualified
            }
            BarControls {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
            }
            BarOptions {
                Layout.alignment: Qt.AlignVCenter
                track: bar.track // qmllint disable unqualified
            }
        }
    }

    // Messages stand above it.
    Component.onCompleted: CvSnackBar.keepAbove(bar)
}
