pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// The shortcut links of the sidebar, each shown while its feature is on.
Column {
    id: links
    objectName: "sidebarLinks"

    property bool signedIn: false

    readonly property Holder _reels: Holder { provider: "featureEnabledProvider"; key: "reels" }
    readonly property Holder _userPlaylists: Holder { provider: "featureEnabledProvider"; key: "user_playlists" }
    readonly property Holder _tickets: Holder { provider: "featureEnabledProvider"; key: "tickets" }
    readonly property Holder _downloads: Holder { provider: "featureEnabledProvider"; key: "downloads" }

    readonly property var rows: [
        { key: "playlists", glyph: "queue_music", label: "پلی‌لیست‌ها", shown: true },
        { key: "singers", glyph: "mic", label: "خوانندگان", shown: true },
        { key: "reels", glyph: "slideshow", label: "ریلیزها", shown: _reels.value === true },
        { key: "downloads", glyph: "download", label: "دانلودها", shown: _downloads.value === true },
        { key: "liked", glyph: "favorite_border", label: "لایک‌شده‌ها", shown: true },
        { key: "newPlaylist", glyph: "add_circle_outline", label: "افزودن پلی‌لیست",
          shown: signedIn && _userPlaylists.value === true },
        { key: "support", glyph: "headset_mic", label: "پشتیبانی", shown: _tickets.value === true },
        { key: "shareApp", glyph: "share", label: "ارسال اپلیکیشن", shown: true },
        { key: "faq", glyph: "info", label: "سوال‌های متداول", shown: true }
    ]

    function open(key) {
        switch (key) {
        case "playlists": Router.push(Locations.library("playlists")); break
        case "singers": Router.push(Locations.taxonomy("singer")); break
        case "reels": Router.push(Locations.reels()); break
        // The downloads are a section of the shell of their own, not a part of the library.
        case "downloads": Router.push(Locations.downloads()); break
        case "liked": Router.push(Locations.library("tracks")); break
        case "newPlaylist": LibrarySheets.showCreatePlaylistSheet(links); break
        case "support": Router.push(Locations.tickets()); break
        case "shareApp": DesktopFrame.shareApp(); break
        case "faq": Router.push(Locations.faq()); break
        }
    }

    Repeater {
        model: links.rows.filter(row => row.shown)

        delegate: SidebarLinkTile {
            required property var modelData
            objectName: "sidebarLink_" + modelData.key
            width: links.width
            glyph: modelData.glyph
            label: modelData.label
            onTapped: links.open(modelData.key)
        }
    }
}
