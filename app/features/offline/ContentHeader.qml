import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Offline

// The bar over the desktop device-music content, from the left: the view chips (the search field
// in their place while searching), the search toggle and the rescan button, off while a scan runs;
// a thin line under it.
Item {
    id: header
    objectName: "offlineContentHeader"

    required property OfflineScreenState screenState
    required property DesktopOfflineState desktopState

    readonly property var viewLabels: ["آهنگ‌ها", "هنرمندان", "آلبوم‌ها"]
    readonly property string searchTooltip: "جستجو"
    readonly property string rescanLabel: "اسکن مجدد"

    implicitHeight: 64

    // Qt 6.4's Loader below cannot make a component bound to its file, so nothing here is bound,
    // which qmllint does not follow.
    // qmllint disable unqualified
    Row {
        objectName: "offlineViewChips"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: !header.screenState.searching
        spacing: 8

        Repeater {
            model: header.viewLabels

            Rectangle {
                id: chip
                required property int index
                required property string modelData
                readonly property bool selected: header.desktopState.view === chip.index

                objectName: "offlineViewChip" + chip.index
                width: chipLabel.implicitWidth + 32
                height: 34
                radius: height / 2
                color: chip.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.panel
                border.width: 1
                border.color: chip.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.border

                Text {
                    id: chipLabel
                    anchors.centerIn: parent
                    text: chip.modelData
                    textFormat: Text.PlainText
                    font.family: CvThemeContext.textTheme.labelLarge.font.family
                    font.pixelSize: 13 * CvTextScale.factor
                    font.weight: chip.selected ? Font.DemiBold : Font.Medium
                    color: chip.selected ? "white" : CvThemeContext.palette.textMuted
                }
                CvTapArea {
                    anchors.fill: parent
                    radius: chip.radius
                    onTapped: header.desktopState.view = chip.index
                }
            }
        }
    }
    Loader {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: toggle.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        active: header.screenState.searching
        sourceComponent: OfflineSearchField { screenState: header.screenState }
    }
    PlayerIconButton {
        id: toggle
        objectName: "offlineSearchToggle"
        anchors.right: rescan.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        iconSize: 22
        color: CvThemeContext.palette.text
        glyph: header.screenState.searching ? "close" : "search"
        tooltip: header.searchTooltip
        onTapped: header.screenState.toggleSearch()
    }
    Item {
        id: rescan
        objectName: "offlineDesktopRescan"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: rescanRow.implicitWidth + 28
        height: 36
        opacity: header.screenState.scanning ? 0.4 : 1

        readonly property bool active: !header.screenState.scanning

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.width: 1
            border.color: CvThemeContext.palette.border
        }
        Row {
            id: rescanRow
            anchors.centerIn: parent
            spacing: 6

            CvIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "refresh"
                size: 16
                color: CvThemeContext.palette.text
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: header.rescanLabel
                textFormat: Text.PlainText
                font.family: CvThemeContext.textTheme.labelLarge.font.family
                font.pixelSize: 13 * CvTextScale.factor
                color: CvThemeContext.palette.text
            }
        }
        CvTapArea {
            anchors.fill: parent
            radius: 10
            enabled: rescan.active
            onTapped: header.screenState.startScan(false)
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.4)
    }
}
