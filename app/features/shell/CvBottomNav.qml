pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// The bottom navigation bar of narrow windows. With the shell's navigation the current section is
// selected; on a page pushed over the shell no entry is drawn as selected.
Rectangle {
    id: bar
    objectName: "cvBottomNav"

    property var shell: null
    readonly property var theme: CvThemeContext.components.navigationBar
    readonly property NavEntries entries: NavEntries {}
    readonly property int selectedIndex: shell ? entries.selectedIndex(shell) : 0

    visible: entries.visibleItems.length > 0
    implicitHeight: visible ? 80 : 0
    color: theme.background

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: bar.entries.visibleItems

            delegate: Item {
                id: destination
                objectName: "bottomNavEntry" + modelData.branch

                required property var modelData
                required property int index
                readonly property bool selected: bar.shell !== null && index === bar.selectedIndex
                readonly property var labelStyle: selected ? bar.theme.selectedLabelStyle : bar.theme.unselectedLabelStyle

                Layout.fillWidth: true
                Layout.fillHeight: true

                Rectangle {
                    id: indicator
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 12
                    width: 64
                    height: 32
                    radius: 16
                    color: destination.selected ? bar.theme.indicator : "transparent"
                }
                CvIcon {
                    anchors.centerIn: indicator
                    name: destination.modelData.glyph
                    rounded: destination.selected
                    size: bar.theme.iconSize
                    color: bar.shell === null ? CvThemeContext.palette.textMuted
                                              : destination.selected ? bar.theme.selected : bar.theme.unselected
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: indicator.bottom
                    anchors.topMargin: 4
                    text: destination.modelData.label
                    font: destination.labelStyle.font
                    color: bar.shell === null ? bar.theme.unselectedLabelStyle.color : destination.labelStyle.color
                }
                CvTapArea {
                    anchors.fill: parent
                    onTapped: bar.entries.go(bar.shell, destination.modelData)
                }
            }
        }
    }

    // Messages stand above it.
    Component.onCompleted: CvSnackBar.keepAbove(bar)
}
