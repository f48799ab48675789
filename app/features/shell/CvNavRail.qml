pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// The navigation rail of medium windows, labels always shown. With the shell's navigation the
// current section is selected; on a page pushed over the shell none is.
Rectangle {
    id: rail
    objectName: "cvNavRail"

    property var shell: null
    readonly property var theme: CvThemeContext.components.navigationRail
    readonly property NavEntries entries: NavEntries {}
    readonly property int selectedIndex: shell ? entries.selectedIndex(shell) : -1

    visible: entries.visibleItems.length > 0
    implicitWidth: visible ? 80 : 0
    color: theme.background

    Column {
        anchors.top: parent.top
        anchors.topMargin: 8
        width: parent.width
        spacing: 12

        Repeater {
            model: rail.entries.visibleItems

            delegate: Item {
                id: destination
                objectName: "navRailEntry" + modelData.branch

                required property var modelData
                required property int index
                readonly property bool selected: index === rail.selectedIndex
                readonly property var labelStyle: selected ? rail.theme.selectedLabelStyle : rail.theme.unselectedLabelStyle

                width: rail.width
                height: 56

                Rectangle {
                    id: indicator
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56
                    height: 32
                    radius: 16
                    color: destination.selected ? rail.theme.indicator : "transparent"
                }
                CvIcon {
                    anchors.centerIn: indicator
                    name: destination.modelData.glyph
                    rounded: destination.selected
                    size: rail.theme.iconSize
                    color: destination.selected ? rail.theme.selected : rail.theme.unselected
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: indicator.bottom
                    anchors.topMargin: 4
                    text: destination.modelData.label
                    font: destination.labelStyle.font
                    color: destination.labelStyle.color
                }
                CvTapArea {
                    anchors.fill: parent
                    onTapped: rail.entries.go(rail.shell, destination.modelData)
                }
            }
        }
    }
}
