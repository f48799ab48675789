pragma Singleton
import QtQuick
import Lirafon.Widgets

// The openers of the player's sheets. Each takes the calling item (whose window holds the sheet)
// and returns at once.
QtObject {
    // The sheets import this module, whose singleton this is: they are loaded by address on first
    // use, as naming them here would make the module's types depend on themselves.
    property var _components: ({})

    function _open(file: string, context: Item, properties: var) {
        if (!_components[file])
            _components[file] = Qt.createComponent(file)
        const component = _components[file]
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return
        }
        // The sheet belongs to the window, as the calling item may go while it is open, and puts
        // itself in the window's overlay (named here, the overlay's module would load with every
        // page that imports this one).
        component.createObject(context.Window.contentItem, properties ?? {}).open()
    }

    // A track's lyric under its title; `follow` (true unless given) says it is the playing
    // track's, so that the lyric follows the position and a tap seeks.
    function showLyricSheet(context, lyric, title, follow) {
        _open("LyricSheet.qml", context, {
            lrc: lyric,
            title: title,
            follow: follow === undefined ? true : follow
        })
    }

    // The play queue.
    function showQueueSheet(context) {
        _open("QueueSheet.qml", context)
    }

    // The stream quality for the track (a Track).
    function showQualitySheet(context, track) {
        _open("QualitySheet.qml", context, { track: track })
    }

    function showSleepTimerSheet(context) {
        _open("SleepTimerSheet.qml", context)
    }

    function showAudioEffectsSheet(context) {
        _open("AudioEffectsSheet.qml", context)
    }

    // The more-options menu of the playing track (a Track); its rows act for `context`.
    function showPlayerMenu(context, track) {
        _open("PlayerMenu.qml", context, { opener: context, track: track })
    }
}
