pragma Singleton
import QtQuick
import QtQuick.Controls
import Lirafon.Widgets

// The openers of the player's sheets. Each takes the calling item (whose window holds the sheet)
// and returns at once.
QtObject {
    // The sheets import this module, whose singleton this is: they are loaded by address on first
    // use, as naming them here would make the module's types depend on themselves.
    property Component _lyricSheet
    property Component _queueSheet

    function _sheet(component: Component, file: string): Component {
        return component ? component : Qt.createComponent(file)
    }

    // A track's lyric under its title; `follow` (true unless given) says it is the playing
    // track's, so that the lyric follows the position and a tap seeks.
    function showLyricSheet(context, lyric, title, follow) {
        _lyricSheet = _sheet(_lyricSheet, "LyricSheet.qml")
        const sheet = _lyricSheet.createObject(context.Overlay.overlay, {
            lrc: lyric,
            title: title,
            follow: follow === undefined ? true : follow
        })
        sheet.open()
    }

    // The play queue.
    function showQueueSheet(context) {
        _queueSheet = _sheet(_queueSheet, "QueueSheet.qml")
        _queueSheet.createObject(context.Overlay.overlay).open()
    }
}
