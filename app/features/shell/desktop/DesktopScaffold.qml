import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// The desktop frame of every page at widths from 1024: in the reading direction the sidebar, a
// divider, the column of the top bar, the offline banner and the page, and the side panel of the
// queue or the lyrics; the player bar along the bottom. The whole frame is inside the keyboard shortcuts.
CvShortcuts {
    id: scaffold
    objectName: "desktopScaffold"

    property var shell: null
    readonly property alias contentSlot: slot

    // First among the stops, so that the keyboard need not cross the sidebar and the top bar.
    SkipToContent {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 8
        content: slot
    }
    Rectangle {
        anchors.fill: parent
        color: CvThemeContext.palette.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Sidebar {
                Layout.fillHeight: true
                Layout.preferredWidth: implicitWidth
                shell: scaffold.shell
            }
            Rectangle {
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: CvThemeContext.components.divider.color
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                DesktopTopBar {
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                }
                OfflineBanner {
                    Layout.fillWidth: true
                }
                Item {
                    id: slot
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                }
            }
            Item {
                objectName: "desktopSidePanelPlace"
                Layout.fillHeight: true
                Layout.preferredWidth: sidePanel.width

                DesktopSidePanel {
                    id: sidePanel
                    height: parent.height
                }
            }
        }
        DesktopPlayerBar {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
        }
    }
}
