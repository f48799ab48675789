pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Downloads

// The download settings beside the downloads list: how many downloads run at once, removing every
// download, and dropping the downloads the service no longer offers. The two removals close the
// sheet first; what follows runs for the downloads screen. Opened by DownloadSheets.showSettingsSheet.
CvBottomSheet {
    id: sheet
    objectName: "downloadSettingsSheet"

    required property Item screen
    // Given by openSheet; the sheet answers nothing.
    property SheetOutcome outcome: null

    readonly property string heading: "تنظیمات دانلود"
    readonly property string concurrencyLabel: "دانلود هم‌زمان"
    readonly property string concurrencyHint: "روی اینترنت ضعیف عدد کمتر سریع‌تر تمام می‌شود."
    readonly property string removeAllLabel: "پاک‌کردن همهٔ دانلودها"
    readonly property string removeAllHint: "همهٔ فایل‌های آفلاین از دستگاه حذف می‌شوند."
    readonly property string cleanUpLabel: "پاک‌سازی موارد حذف‌شده"
    readonly property string cleanUpHint: "فایل ترک‌هایی که دیگر روی سایت نیستند حذف می‌شود."
    readonly property var concurrencyLabels: ["۱", "۲", "۳"]

    readonly property Holder _concurrency: Holder { provider: "downloadConcurrencyProvider" }
    readonly property var _concurrencyController: _concurrency.controller

    Text {
        objectName: "downloadSettingsHeading"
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
    SettingRow {
        objectName: "downloadSettingsConcurrency"
        label: sheet.concurrencyLabel
        hint: sheet.concurrencyHint
        trailingWidth: segmentsBox.width + 8

        // At the row's end, beside the texts; only the numbers inside keep their order.
        Item {
            id: segmentsBox
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            width: segments.width
            height: segments.height

            Row {
                id: segments
                objectName: "downloadConcurrencySegments"
                // The numbers read from one to three as the listener reads digits.
                LayoutMirroring.enabled: false

                Repeater {
                    model: 3

                    Rectangle {
                        id: segment
                        required property int index
                        readonly property int value: index + 1
                        readonly property bool selected: sheet._concurrency.value === value

                        objectName: "downloadConcurrency" + value
                        width: 44
                        height: 36
                        radius: 10
                        color: selected ? CvThemeContext.palette.accent : CvThemeContext.palette.surface
                        border.width: 1
                        border.color: selected ? CvThemeContext.palette.accent : Qt.alpha(CvThemeContext.palette.border, 0.6)

                        Text {
                            anchors.centerIn: parent
                            text: sheet.concurrencyLabels[segment.index]
                            textFormat: Text.PlainText
                            font.family: CvThemeContext.textTheme.labelLarge.font.family
                            font.pixelSize: 15 * CvTextScale.factor
                            font.weight: Font.DemiBold
                            color: segment.selected ? "white" : CvThemeContext.palette.text
                        }
                        CvTapArea {
                            anchors.fill: parent
                            radius: 10
                            onTapped: sheet._concurrencyController.set(segment.value)
                        }
                    }
                }
            }
        }
    }
    SettingRow {
        objectName: "downloadSettingsRemoveAll"
        icon: "delete_sweep"
        label: sheet.removeAllLabel
        hint: sheet.removeAllHint
        onTapped: {
            sheet.close()
            DownloadSheets.removeAllDownloads(sheet.screen)
        }
    }
    SettingRow {
        objectName: "downloadSettingsCleanUp"
        icon: "cleaning_services"
        label: sheet.cleanUpLabel
        hint: sheet.cleanUpHint
        onTapped: {
            sheet.close()
            DownloadSheets.cleanUp(sheet.screen)
        }
    }
    Item {
        width: 1
        height: 12
    }

    // A row of the sheet: an optional icon, the label over its hint, and room at the end for a
    // control given as its child; a row without a control reports taps.
    component SettingRow: Item {
        id: settingRow

        property string icon
        property string label
        property string hint
        property real trailingWidth: 0
        signal tapped()

        width: parent ? parent.width : 0
        implicitHeight: Math.max(texts.implicitHeight + 24, 64)

        CvTapArea {
            anchors.fill: parent
            enabled: settingRow.trailingWidth === 0
            onTapped: settingRow.tapped()
        }
        CvIcon {
            id: rowIcon
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            visible: settingRow.icon !== ""
            width: visible ? 24 : 0
            name: settingRow.icon
            size: 24
            color: CvThemeContext.palette.text
        }
        Column {
            id: texts
            objectName: "downloadSettingTexts"
            anchors.left: rowIcon.right
            anchors.leftMargin: settingRow.icon !== "" ? 16 : 0
            anchors.right: parent.right
            anchors.rightMargin: 20 + settingRow.trailingWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3

            Text {
                width: parent.width
                text: settingRow.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: CvThemeContext.textTheme.bodyLarge.font.family
                font.pixelSize: 14.5 * CvTextScale.factor
                color: CvThemeContext.palette.text
            }
            Text {
                width: parent.width
                text: settingRow.hint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: CvThemeContext.textTheme.bodySmall.font.family
                font.pixelSize: 12 * CvTextScale.factor
                color: CvThemeContext.palette.textMuted
            }
        }
    }
}
