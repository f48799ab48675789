import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Opens the lyric sheet by itself once while the narrow player stays open, as soon as the playing
// track's lyric is known and the lyrics-first preference is on. It has no size.
Item {
    id: opener
    objectName: "lyricsAutoOpen"

    // The playing track's title, for the sheet's header.
    property string title

    property bool _opened: false
    readonly property Holder _lyricsFirst: Holder { provider: "lyricsFirstProvider" }
    readonly property Holder _lyric: Holder { provider: "currentLyricProvider" }
    readonly property string _text: opener._lyric.text
    readonly property bool _wanted: opener._lyricsFirst.value === true && opener._text.trim() !== ""

    on_WantedChanged: opener._openOnce()
    Component.onCompleted: opener._openOnce()

    function _openOnce() {
        if (opener._opened || !opener._wanted)
            return
        opener._opened = true
        afterFrame.restart()
    }

    // The sheet opens after the frame, and only while this view is still there.
    Timer {
        id: afterFrame
        interval: 0
        onTriggered: if (opener.visible) PlayerSheets.showLyricSheet(opener, opener._text, opener.title)
    }
}
