import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets
import Lirafon.Profile

// The rows of the playback group: the two stream qualities, speed, crossfade, the playback
// switches, and the equalizer (where the platform has sound effects) and sleep-timer sheets.
Column {
    id: rows

    required property Item screen

    readonly property string qualityTitle: "کیفیت پخش"
    readonly property string automaticLabel: "خودکار"
    readonly property string cellularTitle: "کیفیت روی دیتای موبایل"
    readonly property string sameAsPlaybackLabel: "مثل کیفیت پخش"
    readonly property string sameAsPlaybackNote: "تنظیم جداگانه‌ای برای دیتای موبایل نگذار"
    readonly property string speedTitle: "سرعت پخش"
    readonly property string crossfadeTitle: "محو تدریجی بین آهنگ‌ها"
    readonly property string resumeTitle: "ادامه از جای قطع‌شده"
    readonly property string resumeNote: "با باز شدن اپ، آخرین آهنگ از همان‌جا ادامه پیدا می‌کند."
    readonly property string duckTitle: "کم کردن صدا هنگام اعلان"
    readonly property string duckNote: "خاموش یعنی پخش به‌جای کم‌شدن، مکث کند."
    readonly property string normalizeTitle: "نرمال‌سازی صدا"
    readonly property string normalizeNote: "آهنگ‌های کم‌صدا بلندتر شنیده می‌شوند."
    readonly property string lyricsFirstTitle: "نمایش متن آهنگ در پلیر"
    readonly property string lyricsFirstNote: "با باز شدن پلیر، متن آهنگ هم بیاید."
    readonly property string effectsTitle: "اکولایزر و تقویت باس"
    readonly property string sleepTimerTitle: "تایمر خواب"

    readonly property Holder _quality: Holder { provider: "qualityProvider" }
    readonly property Holder _cellular: Holder { provider: "cellularQualityProvider" }
    readonly property Holder _speed: Holder { provider: "speedProvider" }
    readonly property Holder _crossfade: Holder { provider: "crossfadeProvider" }
    readonly property Holder _platformEffects: Holder { provider: "platformEffectsProvider" }
    readonly property string _qualityKey: typeof _quality.value === "string" ? _quality.value : ""
    readonly property string _cellularKey: typeof _cellular.value === "string" ? _cellular.value : ""
    readonly property real _speedValue: typeof _speed.value === "number" ? _speed.value : 1
    readonly property int _seconds: typeof _crossfade.value === "number" ? _crossfade.value : 0
    readonly property bool _effects: _platformEffects.value === true

    readonly property var _qualityController: _quality.controller
    readonly property var _cellularController: _cellular.controller
    readonly property var _speedController: _speed.controller
    readonly property var _crossfadeController: _crossfade.controller

    width: parent ? parent.width : 0

    ProfileTile {
        objectName: "qualityTile"
        width: parent.width
        icon: "high_quality"
        title: rows.qualityTitle
        subtitle: rows._qualityKey !== "" ? PlaybackQualities.label(rows._qualityKey) : rows.automaticLabel
        action: () => SettingsSheets.pickQuality(rows.screen, rows._qualityKey, key => rows._qualityController.set(key),
                                                 rows.qualityTitle, rows.automaticLabel, "")
    }
    ProfileTile {
        objectName: "cellularQualityTile"
        width: parent.width
        icon: "signal_cellular_alt"
        title: rows.cellularTitle
        subtitle: rows._cellularKey !== "" ? PlaybackQualities.label(rows._cellularKey) : rows.sameAsPlaybackLabel
        action: () => SettingsSheets.pickQuality(rows.screen, rows._cellularKey, key => rows._cellularController.set(key),
                                                 rows.cellularTitle, rows.sameAsPlaybackLabel, rows.sameAsPlaybackNote)
    }
    SliderTile {
        objectName: "speedTile"
        icon: "speed"
        title: rows.speedTitle
        valueText: SettingsLabels.speed(rows._speedValue)
        value: rows._speedValue
        from: 0.5
        to: 2.0
        stepSize: 0.25
        onMoved: value => rows._speedController.set(value)
    }
    SliderTile {
        objectName: "crossfadeTile"
        icon: "graphic_eq"
        title: rows.crossfadeTitle
        valueText: PlayerTexts.crossfadeText(rows._seconds)
        value: rows._seconds
        from: 0
        to: 12
        stepSize: 1
        onMoved: value => rows._crossfadeController.set(Math.round(value))
    }
    PrefSwitch {
        objectName: "resumePlaybackTile"
        provider: "resumePlaybackProvider"
        icon: "restore"
        title: rows.resumeTitle
        subtitle: rows.resumeNote
    }
    PrefSwitch {
        objectName: "duckTile"
        provider: "duckOnInterruptionProvider"
        icon: "volume_down"
        title: rows.duckTitle
        subtitle: rows.duckNote
    }
    PrefSwitch {
        objectName: "normalizeTile"
        visible: rows._effects
        provider: "normalizeVolumeProvider"
        icon: "equalizer"
        title: rows.normalizeTitle
        subtitle: rows.normalizeNote
    }
    PrefSwitch {
        objectName: "lyricsFirstTile"
        provider: "lyricsFirstProvider"
        icon: "lyrics"
        title: rows.lyricsFirstTitle
        subtitle: rows.lyricsFirstNote
    }
    ProfileTile {
        objectName: "effectsTile"
        visible: rows._effects
        width: parent.width
        icon: "graphic_eq"
        title: rows.effectsTitle
        action: () => PlayerSheets.showAudioEffectsSheet(rows.screen)
    }
    ProfileTile {
        objectName: "sleepTimerTile"
        width: parent.width
        icon: "bedtime"
        title: rows.sleepTimerTitle
        action: () => PlayerSheets.showSleepTimerSheet(rows.screen)
    }
}
