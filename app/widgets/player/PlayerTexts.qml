pragma Singleton

import QtQuick

// The texts of the player's controls, lyric views and queue views.
QtObject {
    readonly property string play: "پخش"
    readonly property string pause: "توقف"
    readonly property string next: "بعدی"

    readonly property string sync: "سینک"
    readonly property string noLyric: "برای این آهنگ متنی ثبت نشده است."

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
}
