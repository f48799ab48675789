import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Downloads

// The page of /downloads/manager: the downloads at work and the failed ones, on two tabs ("در
// جریان" first). Its rows start nothing when tapped; their buttons act.
CvAppBarPage {
    id: screen
    objectName: "downloadManagerScreen"

    readonly property string heading: "مدیر دانلود"
    readonly property var tabLabels: ["در جریان", "ناموفق"]
    property int currentTab: 0

    readonly property DownloadManagerState manager: DownloadManagerState {}

    title: heading

    Item {
        id: tabBar
        objectName: "downloadManagerTabs"
        width: parent.width
        height: 48

        Row {
            anchors.fill: parent

            // Qt 6.4's Loader below cannot make a component bound to its file, so nothing here is
            // bound, which qmllint does not follow.
            // qmllint disable unqualified
            Repeater {
                model: screen.tabLabels

                Item {
                    id: tab
                    required property int index
                    required property string modelData
                    readonly property bool chosen: screen.currentTab === tab.index
                    readonly property var labelStyle: tab.chosen ? CvThemeContext.components.tabBar.selectedLabelStyle
                                                                 : CvThemeContext.components.tabBar.unselectedLabelStyle

                    objectName: "downloadManagerTab" + tab.index
                    width: tabBar.width / 2
                    height: tabBar.height

                    Text {
                        anchors.centerIn: parent
                        text: tab.modelData
                        textFormat: Text.PlainText
                        font: tab.labelStyle.font
                        color: tab.labelStyle.color
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 32
                        height: 3
                        radius: 1.5
                        visible: tab.chosen
                        color: CvThemeContext.components.tabBar.indicator
                    }
                    CvTapArea {
                        anchors.fill: parent
                        onTapped: screen.currentTab = tab.index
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
    Loader {
        anchors.top: tabBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: screen.currentTab === 0 ? activeTab : failedTab
    }

    // qmllint disable unqualified
    Component {
        id: activeTab

        ActiveTab { manager: screen.manager }
    }
    Component {
        id: failedTab

        FailedTab { manager: screen.manager }
    }
}
