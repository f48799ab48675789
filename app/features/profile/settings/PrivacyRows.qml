import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Profile

// The rows of the privacy group: what the client tells the service, and clearing the search
// history (signed in only).
Column {
    id: rows

    required property Item screen
    required property SettingsState settings
    required property bool signedIn

    readonly property string historyTitle: "ثبت آهنگ‌های شنیده‌شده"
    readonly property string historyNote: "خاموش یعنی «اخیراً شنیده‌شده» به‌روز نمی‌شود."
    readonly property string crashReportsTitle: "ارسال گزارش خطا"
    readonly property string crashReportsNote: "به رفع سریع‌تر مشکلات کمک می‌کند."
    readonly property string clearSearchTitle: "پاک کردن تاریخچهٔ جستجو"

    width: parent ? parent.width : 0

    PrefSwitch {
        objectName: "playHistoryTile"
        provider: "trackHistoryEnabledProvider"
        icon: "history"
        title: rows.historyTitle
        subtitle: rows.historyNote
    }
    PrefSwitch {
        objectName: "crashReportsTile"
        provider: "crashReportsProvider"
        icon: "report"
        title: rows.crashReportsTitle
        subtitle: rows.crashReportsNote
    }
    ProfileTile {
        objectName: "clearSearchHistoryTile"
        visible: rows.signedIn
        width: parent.width
        icon: "search_off"
        title: rows.clearSearchTitle
        action: () => rows.settings.clearSearchHistory(rows.screen)
    }
}
