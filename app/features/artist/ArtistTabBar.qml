pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Artist

// The artist page's tab bar: the labels aligned to the start, scrolling sideways when they do not
// fit, the chosen one in the accent over an indicator. On the desktop shell it reads left to right
// with 24 pixels at its sides.
Item {
    id: bar
    objectName: "artistTabBar"

    required property ArtistScreenState page
    property bool desktop: false

    implicitHeight: 48
    LayoutMirroring.enabled: !bar.desktop
    LayoutMirroring.childrenInherit: true

    Flickable {
        anchors.fill: parent
        anchors.leftMargin: bar.desktop ? 24 : 0
        anchors.rightMargin: bar.desktop ? 24 : 0
        contentWidth: labels.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: labels

            Repeater {
                model: bar.page.tabs
                delegate: Item {
                    id: tab
                    required property string label
                    required property string kind
                    readonly property bool chosen: bar.page.currentTab === tab.kind
                    readonly property var labelStyle: tab.chosen ? CvThemeContext.components.tabBar.selectedLabelStyle
                                                                 : CvThemeContext.components.tabBar.unselectedLabelStyle
                    objectName: "artistTab_" + tab.kind
                    width: text.implicitWidth + 32
                    height: bar.height

                    Text {
                        id: text
                        objectName: "artistTabLabel"
                        anchors.centerIn: parent
                        text: tab.label
                        textFormat: Text.PlainText
                        font: tab.labelStyle.font
                        color: tab.labelStyle.color
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 16
                        height: 3
                        radius: 1.5
                        visible: tab.chosen
                        color: CvThemeContext.components.tabBar.indicator
                    }
                    CvTapArea {
                        anchors.fill: parent
                        onTapped: bar.page.chooseTab(tab.kind)
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.5)
    }
}
