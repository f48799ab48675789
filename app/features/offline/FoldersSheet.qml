pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Offline

// The music folders: the stored scan folders, each with its remove button (the sheet stays), the
// folder picker's "افزودن پوشه" (the sheet closes once a folder is stored), and the two rescans,
// which close the sheet and then scan; both are off while a scan runs.
CvBottomSheet {
    id: sheet
    objectName: "offlineFoldersSheet"

    required property OfflineScreenState screenState

    readonly property string heading: "پوشه‌های موسیقی"
    readonly property string noFolderText: "پوشه‌ای انتخاب نکرده‌ای — پوشه‌های پیش‌فرض دستگاه اسکن می‌شوند."
    readonly property string removeTooltip: "حذف"
    readonly property string addLabel: "افزودن پوشه"
    readonly property string rescanLabel: "اسکن دوباره"
    readonly property string rescanHint: "فقط فایل‌های جدید و تغییرکرده"
    readonly property string fullRescanLabel: "اسکن کامل از نو"
    readonly property string fullRescanHint: "همهٔ فایل‌ها دوباره خوانده می‌شوند"

    Connections {
        target: sheet.screenState
        function onFolderAdded() { sheet.close() }
    }

    Text {
        objectName: "offlineFoldersHeading"
        width: parent ? parent.width : 0
        leftPadding: 20
        rightPadding: 20
        bottomPadding: 8
        text: sheet.heading
        textFormat: Text.PlainText
        font.family: CvThemeContext.textTheme.titleMedium.font.family
        font.pixelSize: 17 * CvTextScale.factor
        font.weight: Font.Bold
        color: CvThemeContext.palette.text
    }
    Repeater {
        model: sheet.screenState.folders

        Item {
            id: folderRow
            required property string modelData
            objectName: "offlineFolderRow"
            width: sheet.width
            height: Math.max(44, pathText.implicitHeight + 16)

            CvIcon {
                id: folderIcon
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                name: "folder"
                size: 20
                color: CvThemeContext.palette.textMuted
            }
            Text {
                id: pathText
                objectName: "offlineFolderPath"
                anchors.left: folderIcon.right
                anchors.leftMargin: 12
                anchors.right: remove.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: folderRow.modelData
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: CvThemeContext.textTheme.bodySmall.font.family
                font.pixelSize: 13 * CvTextScale.factor
                color: CvThemeContext.palette.text
            }
            RoundIconButton {
                id: remove
                objectName: "offlineFolderRemove"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                glyph: "close"
                tooltip: sheet.removeTooltip
                onTapped: sheet.screenState.removeFolder(folderRow.modelData)
            }
        }
    }
    Text {
        objectName: "offlineNoFolder"
        visible: sheet.screenState.folders.length === 0
        width: sheet.width
        padding: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: sheet.noFolderText
        textFormat: Text.PlainText
        font.family: CvThemeContext.textTheme.bodySmall.font.family
        font.pixelSize: 12 * CvTextScale.factor
        color: CvThemeContext.palette.textMuted
    }
    Rectangle {
        width: sheet.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.5)
    }
    ActionRow {
        objectName: "offlineAddFolder"
        icon: "create_new_folder"
        label: sheet.addLabel
        onTapped: sheet.screenState.pickFolder()
    }
    ActionRow {
        objectName: "offlineRescan"
        icon: "refresh"
        label: sheet.rescanLabel
        hint: sheet.rescanHint
        active: !sheet.screenState.scanning
        onTapped: {
            sheet.close()
            sheet.screenState.startScan(false)
        }
    }
    ActionRow {
        objectName: "offlineFullRescan"
        icon: "restart_alt"
        label: sheet.fullRescanLabel
        hint: sheet.fullRescanHint
        active: !sheet.screenState.scanning
        onTapped: {
            sheet.close()
            sheet.screenState.startScan(true)
        }
    }

    component ActionRow: Item {
        id: row

        property string icon
        property string label
        property string hint
        property bool active: true
        signal tapped()

        width: sheet.width
        height: 60
        opacity: row.active ? 1 : 0.4

        CvTapArea {
            anchors.fill: parent
            enabled: row.active
            onTapped: row.tapped()
        }
        CvIcon {
            id: rowIcon
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            name: row.icon
            size: 22
            color: CvThemeContext.palette.text
        }
        Column {
            anchors.left: rowIcon.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                text: row.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: CvThemeContext.textTheme.titleSmall.font.family
                font.pixelSize: 14 * CvTextScale.factor
                color: CvThemeContext.palette.text
            }
            Text {
                width: parent.width
                visible: row.hint !== ""
                text: row.hint
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: CvThemeContext.textTheme.bodySmall.font.family
                font.pixelSize: 12 * CvTextScale.factor
                color: CvThemeContext.palette.textMuted
            }
        }
    }
}
