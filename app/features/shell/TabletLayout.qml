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
                color: CvThemeContext.theme.components.divider.color
            }
            Item {
                id: slot
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
        // The mini player's place; it comes with playback.
        Item {
            objectName: "miniPlayerPlace"
            Layout.fillWidth: true
        }
    }
}
