import QtQuick
import Lirafon.Widgets

// The track menu's lyric entry (LyricRowState tells what a tap does). `hidden` when the menu was
// given the lyric "".
TrackMenuRow {
    id: row

    // The menu, which the row closes, and the view that opened it, over which the sheet opens.
    required property CvBottomSheet menu
    required property Item opener
    property alias track: lyricState.track
    property alias lyric: lyricState.lyric
    readonly property alias hidden: lyricState.hidden

    entry: "lyric"
    icon: "lyrics"
    label: TrackMenuActions.lyric
    busy: lyricState.loading
    onTapped: lyricState.open(row)

    LyricRowState {
        id: lyricState
        onCloseMenu: row.menu.close()
        onLyricSheetWanted: (lyric, title, follow) => PlayerSheets.showLyricSheet(row.opener ? row.opener : row, lyric, title, follow)
    }
}
