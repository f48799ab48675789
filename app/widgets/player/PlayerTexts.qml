pragma Singleton

import QtQuick

// The texts of the player's bars, pages and buttons.
QtObject {
    readonly property string play: "پخش"
    readonly property string pause: "توقف"
    readonly property string next: "بعدی"
    readonly property string previous: "قبلی"
    readonly property string shuffle: "پخش تصادفی"
    readonly property string repeat: "حالت تکرار"
    readonly property string queue: "صف پخش"
    readonly property string lyrics: "متن آهنگ"
    readonly property string lyricsPanel: "متن آهنگ (Ctrl+L)"
    readonly property string effects: "اکولایزر و محو تدریجی"
    readonly property string more: "گزینه‌های بیشتر"
    readonly property string addToPlaylist: "افزودن به پلی‌لیست"
    readonly property string download: "دانلود این آهنگ"
    readonly property string mute: "بی‌صدا (M)"
    readonly property string unmute: "صدا (M)"
    readonly property string fullPlayer: "پلیر کامل"
    readonly property string closePlayer: "بستن پلیر"
    readonly property string nowPlaying: "در حال پخش"
    readonly property string nothingPlaying: "چیزی در حال پخش نیست"
    readonly property string nothingPlayingHint: "یک آهنگ انتخاب کن تا اینجا نشان داده شود."
    readonly property string noLyric: "متنی برای این آهنگ ثبت نشده"

    // "در حال پخش · " and the genre, or the first part alone without a genre.
    function nowPlayingWithGenre(genre) {
        return genre === "" ? nowPlaying : nowPlaying + " · " + genre
    }
}
