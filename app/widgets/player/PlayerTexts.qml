pragma Singleton

import QtQuick

// The texts of the player's bars, pages, buttons, sheets, menu, lyric views and queue views.
QtObject {
    readonly property string play: "پخش"
    readonly property string pause: "توقف"
    readonly property string next: "بعدی"

    readonly property string sync: "سینک"
    // The plain lyric's context menu.
    readonly property string copy: "کپی"
    readonly property string selectAllText: "انتخاب همه متن"
    readonly property string noLyric: "برای این آهنگ متنی ثبت نشده است."
    // The desktop player's lyric column without a lyric.
    readonly property string noLyricColumn: "متنی برای این آهنگ ثبت نشده"

    readonly property string queue: "صف پخش"
    readonly property string lyric: "متن آهنگ"
    readonly property string close: "بستن"
    readonly property string emptyQueue: "صف خالی است."
    readonly property string trackCountSuffix: " ترک"
    readonly property string selectForRemoval: "انتخاب برای حذف"
    readonly property string cancel: "انصراف"
    readonly property string selectedPrefix: "انتخاب شده "
    readonly property string selectAll: "انتخاب همه"
    readonly property string deselectAll: "لغو انتخاب همه"
    readonly property string removeFromQueue: "حذف از صف"

    // The quality sheet and its openers.
    readonly property string quality: "کیفیت پخش"
    readonly property string automatic: "خودکار"
    readonly property string automaticHint: "روی وای‌فای بالاترین کیفیت، روی داده موبایل کم‌حجم‌تر"
    readonly property string automaticLatin: "AUTO"
    readonly property string qualityMissing: " برای این آهنگ موجود نیست."
    readonly property string qualityMissingPlaying: " برای این آهنگ موجود نیست — با "
    readonly property string qualityPlaying: " پخش می‌شود."
    readonly property string downloadTrack: "دانلود این آهنگ"

    // The sleep timer.
    readonly property string sleepTimer: "تایمر خواب"
    readonly property string sleepCaption: "متوقف کردن پخش پس از :"
    readonly property string sleepOff: "غیر فعال کردن"
    readonly property string minutesSuffix: " دقیقه"
    readonly property string sleepAtTrackEnd: "پایان همین ترک"
    readonly property string untilTrackEnd: "تا پایان ترک"

    // The sound and effects sheet.
    readonly property string effectsTooltip: "اکولایزر و محو تدریجی"
    readonly property string effects: "صدا و افکت"
    readonly property string crossfade: "محو تدریجی بین آهنگ‌ها"
    readonly property string secondsSuffix: " ثانیه"
    readonly property string off: "خاموش"
    readonly property string equalizer: "اکولایزر"
    readonly property string bassBoost: "تقویت باس"
    readonly property string decibelsSuffix: " دسیبل"
    readonly property string noEqualizer: "این دستگاه اکولایزر ندارد."

    // The player menu.
    readonly property string addToPlaylist: "افزودن به پلی‌لیست"
    readonly property string share: "اشتراک‌گذاری"
    readonly property string goToSingers: "رفتن به خوانندگان"
    readonly property string goToAlbum: "رفتن به آلبوم"

    // The value line of the crossfade: "7 ثانیه", or "خاموش" at 0.
    function crossfadeText(seconds) { return seconds > 0 ? seconds + secondsSuffix : off }
    // The value line of the bass gain: "+6 دسیبل", or "خاموش" at 0.
    function bassText(decibels) { return decibels > 0 ? "+" + Math.round(decibels) + decibelsSuffix : off }
    // A band's centre frequency: "60", or "14k" from 1000 Hz on.
    function bandText(hertz) { return hertz < 1000 ? hertz.toFixed(0) : (hertz / 1000).toFixed(0) + "k" }

    // The bars and pages.
    readonly property string previous: "قبلی"
    readonly property string shuffle: "پخش تصادفی"
    readonly property string repeat: "حالت تکرار"
    readonly property string lyrics: "متن آهنگ"
    readonly property string lyricsPanel: "متن آهنگ (Ctrl+L)"
    readonly property string more: "گزینه‌های بیشتر"
    readonly property string download: "دانلود این آهنگ"
    readonly property string mute: "بی‌صدا (M)"
    readonly property string unmute: "صدا (M)"
    readonly property string fullPlayer: "پلیر کامل"
    readonly property string closePlayer: "بستن پلیر"
    readonly property string nowPlaying: "در حال پخش"
    readonly property string nothingPlaying: "چیزی در حال پخش نیست"
    readonly property string nothingPlayingHint: "یک آهنگ انتخاب کن تا اینجا نشان داده شود."

    // "در حال پخش · " and the genre, or the first part alone without a genre.
    function nowPlayingWithGenre(genre) {
        return genre === "" ? nowPlaying : nowPlaying + " · " + genre
    }
}
