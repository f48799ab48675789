import QtQuick
import QtQuick.Layouts
import Lirafon.Widgets
import Lirafon.Shell

// The frame of narrow windows: the offline banner over the page, then the mini player and the
// bottom navigation bar.
Item {
    id: layout
    objectName: "mobileLayout"

    property var shell: null
    property bool navigation: true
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
        Item {
            id: slot
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        MiniPlayer {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            safeBottom: layout.miniPlayerSafeBottom
        }
        CvBottomNav {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            shell: layout.shell
            visible: layout.navigation && entries.visibleItems.length > 0
        }
    }
}
