import QtQuick
import Lirafon.Core
import Lirafon.Shell

// The navigation entries of the six sections, in display order, with the configuration feature
// that an entry needs; `visibleItems` keeps those whose feature is on.
QtObject {
    id: entries

    readonly property var all: [
        { branch: 0, location: "/home", glyph: "home", label: "خانه", feature: "" },
        { branch: 1, location: "/explore", glyph: "explore", label: "اکسپلور", feature: "" },
        { branch: 2, location: "/search", glyph: "search", label: "جستجو", feature: "" },
        { branch: 3, location: "/library", glyph: "library_music", label: "کتابخانه", feature: "" },
        { branch: 5, location: "/downloads", glyph: "download", label: "دانلودها", feature: "downloads" },
        { branch: 4, location: "/offline", glyph: "smartphone", label: "آفلاین", feature: "on_device" }
    ]

    readonly property Holder _downloads: Holder { provider: "featureEnabledProvider"; key: "downloads" }
    readonly property Holder _onDevice: Holder { provider: "featureEnabledProvider"; key: "on_device" }

    readonly property var visibleItems: all.filter(item => item.feature === "" || _featureOn(item.feature))

    function _featureOn(feature) {
        const holder = feature === "downloads" ? _downloads : _onDevice
        return holder.value === true
    }

    // The position of the shell's current branch among the visible entries; 0 when it has none.
    function selectedIndex(shell) {
        const index = visibleItems.findIndex(item => item.branch === shell.currentBranch)
        return index < 0 ? 0 : index
    }

    // With the shell's navigation, shows the entry's branch as it was left, or from its first
    // location when it is the current one; without it, goes to the entry's location.
    function go(shell, item) {
        if (shell)
            Router.switchBranch(item.branch, item.branch === shell.currentBranch)
        else
            Router.go(item.location)
    }
}
