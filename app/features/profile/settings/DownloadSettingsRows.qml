import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets
import Lirafon.Profile

// The rows of the downloads group: the download preferences, the folder finished downloads land
// in, the space they take with a way to remove them all, and emptying the pictures kept in memory.
Column {
    id: rows

    required property Item screen
    required property SettingsState settings

    readonly property string qualityTitle: "کیفیت دانلود"
    readonly property string automaticLabel: "خودکار"
    readonly property string askTitle: "پرسیدن کیفیت پیش از دانلود"
    readonly property string askNote: "خاموش که باشد، همان «کیفیت دانلود» بالا به کار می‌رود."
    readonly property string wifiTitle: "دانلود فقط با وای‌فای"
    readonly property string wifiNote: "با داده موبایل دانلود شروع نشود."
    readonly property string concurrencyTitle: "دانلود هم‌زمان"
    readonly property string concurrencyNote: "روی اینترنت ضعیف عدد کمتر سریع‌تر است."
    readonly property string capTitle: "سقف فضای دانلود"
    readonly property string autoDeleteTitle: "حذف خودکار دانلودهای قدیمی"
    readonly property string folderTitle: "پوشهٔ دانلودها"
    readonly property string folderUnknown: "در حال خواندن…"
    readonly property string openFolderTooltip: "باز کردن پوشه"
    readonly property string changeFolderTooltip: "تغییر پوشه"
    readonly property string usedTitle: "فضای اشغال‌شده"
    readonly property string nothingDownloaded: "چیزی دانلود نشده"
    readonly property string clearAllLabel: "پاک کردن همه"
    readonly property string imageCacheTitle: "پاک کردن کش تصاویر"
    readonly property string imageCacheNote: "کاورها دوباره از اینترنت گرفته می‌شوند."

    readonly property Holder _quality: Holder { provider: "downloadQualityProvider" }
    readonly property Holder _concurrency: Holder { provider: "downloadConcurrencyProvider" }
    readonly property Holder _cap: Holder { provider: "downloadStorageCapProvider" }
    readonly property Holder _autoDelete: Holder { provider: "autoDeleteAgeProvider" }
    readonly property Holder _folder: Holder { provider: "desktopDownloadPathProvider" }
    readonly property Holder _used: Holder { provider: "storageUsedProvider" }
    readonly property var _qualityController: _quality.controller
    readonly property var _concurrencyController: _concurrency.controller
    readonly property var _capController: _cap.controller
    readonly property var _autoDeleteController: _autoDelete.controller
    readonly property string _qualityKey: typeof _quality.value === "string" ? _quality.value : ""
    readonly property int _capValue: typeof _cap.value === "number" ? _cap.value : 0
    readonly property int _ageValue: typeof _autoDelete.value === "number" ? _autoDelete.value : 0
    readonly property string _path: !_folder.loading && typeof _folder.value === "string" ? _folder.value : ""
    readonly property real _bytes: !_used.loading && typeof _used.value === "number" ? _used.value : 0
    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}
    readonly property bool _latin: _numbers.cvLatinDigits

    function _segments(values, label) {
        return values.map(value => ({ value: value, label: label(value) }))
    }

    width: parent ? parent.width : 0

    ProfileTile {
        objectName: "downloadQualityTile"
        width: parent.width
        icon: "download"
        title: rows.qualityTitle
        subtitle: rows._qualityKey !== "" ? PlaybackQualities.label(rows._qualityKey) : rows.automaticLabel
        action: () => SettingsSheets.pickQuality(rows.screen, rows._qualityKey, key => rows._qualityController.set(key),
                                                 rows.qualityTitle, rows.automaticLabel, "")
    }
    PrefSwitch {
        objectName: "askDownloadQualityTile"
        provider: "askDownloadQualityProvider"
        icon: "tune"
        title: rows.askTitle
        subtitle: rows.askNote
    }
    PrefSwitch {
        objectName: "wifiOnlyTile"
        provider: "wifiOnlyDownloadProvider"
        icon: "wifi"
        title: rows.wifiTitle
        subtitle: rows.wifiNote
    }
    ChoiceTile {
        objectName: "concurrencyTile"
        icon: "layers"
        title: rows.concurrencyTitle
        subtitle: rows.concurrencyNote
        choices: rows._segments([1, 2, 3], n => rows._numbers.cvNum(String(n)))
        selected: rows._concurrency.value
        onChosen: value => rows._concurrencyController.set(value)
    }
    ChoiceTile {
        objectName: "storageCapTile"
        icon: "data_usage"
        title: rows.capTitle
        subtitle: SettingsLabels.storageCapNote(rows._capValue)
        choices: rows._segments([0, 1, 2, 5, 10], n => SettingsLabels.storageCap(n, rows._latin))
        selected: rows._capValue
        onChosen: value => rows._capController.set(value)
    }
    ChoiceTile {
        objectName: "autoDeleteTile"
        icon: "auto_delete"
        title: rows.autoDeleteTitle
        subtitle: SettingsLabels.autoDeleteNote(rows._ageValue, rows._latin)
        choices: rows._segments([0, 30, 60, 90], n => SettingsLabels.autoDelete(n, rows._latin))
        selected: rows._ageValue
        onChosen: value => rows._autoDeleteController.set(value)
    }
    ProfileTile {
        objectName: "desktopFolderTile"
        width: parent.width
        icon: "folder_open"
        title: rows.folderTitle
        subtitle: rows._path !== "" ? rows._path : rows.folderUnknown
        action: rows._path !== "" ? () => rows.settings.openDownloadFolder(rows._path) : null
        // The trailing part is made by the tile, where qmllint does not follow the rows' names.
        // qmllint disable unqualified
        trailing: Component {
            Row {
                spacing: 4

                RoundIconButton {
                    objectName: "openFolderButton"
                    enabledAction: rows._path !== ""
                    glyph: "launch"
                    tooltip: rows.openFolderTooltip
                    onTapped: rows.settings.openDownloadFolder(rows._path)
                }
                RoundIconButton {
                    objectName: "changeFolderButton"
                    glyph: "edit"
                    tooltip: rows.changeFolderTooltip
                    onTapped: rows.settings.pickDownloadFolder(rows.screen)
                }
            }
        }
    }
    ProfileTile {
        objectName: "storageTile"
        width: parent.width
        icon: "storage"
        title: rows.usedTitle
        subtitle: rows._bytes !== 0 ? rows._numbers.cvBytes(rows._bytes) : rows.nothingDownloaded
        trailing: rows._bytes !== 0 ? clearAll : null

        Component {
            id: clearAll

            CvButton {
                objectName: "clearDownloadsButton"
                kind: "text"
                label: rows.clearAllLabel
                onClicked: rows.settings.clearDownloads(rows.screen)
            }
        }
    }
    ProfileTile {
        objectName: "imageCacheTile"
        width: parent.width
        icon: "image"
        title: rows.imageCacheTitle
        subtitle: rows.imageCacheNote
        action: () => rows.settings.clearImageCache()
    }
}
