import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// The frame of medium windows: the offline banner, then the navigation rail, a divider and the
// page side by side, then the mini player.
Item {
    id: layout
    objectName: "tabletLayout"

    property var shell: null
    property bool offlineBanner: true
    // Whether the mini player is the window's lowest bar, with no navigation below it.
    property bool miniPlayerSafeBottom: false
    readonly property alias contentSlot: slot

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            Layout.fillWidth: true
            Layout.preferredHeight: item ? (item as OfflineBanner).implicitHeight : 0
            active: layout.offlineBanner
            sourceComponent: OfflineBanner {}
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            CvNavRail {
                Layout.fillHeight: true
                Layout.preferredWidth: implicitWidth
                shell: layout.shell
            }
            Rectangle {
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: CvThemeContext.components.divider.color
            }
            Item {
                id: slot
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
        MiniPlayer {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            safeBottom: layout.miniPlayerSafeBottom
        }
    }
}
