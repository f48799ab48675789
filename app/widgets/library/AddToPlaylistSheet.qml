pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The sheet that adds one track to one of the user's playlists: a new-playlist entry, then the
// playlists in the library's order with their track counts. A choice closes the sheet; the adding
// and its message happen on the view that opened it.
CvBottomSheet {
    id: sheet
    objectName: "addToPlaylistSheet"

    required property Item opener
    required property real postId
    required property int trackIndex
    property SheetOutcome outcome: null

    readonly property string heading: "افزودن به پلی‌لیست"
    readonly property string newPlaylistLabel: "پلی‌لیست جدید"
    readonly property string trackCountSuffix: " ترک"
    // A failed read of the playlists that carries no message of its own.
    readonly property string loadErrorText: "خطا در بارگذاری"

    // Opens at six tenths of the window; the handle drags it up to nine tenths.
    restingHeight: parent ? parent.height * 0.6 : 0

    HolderModel {
        id: playlists
        provider: "myPlaylistsProvider"
    }

    Column {
        id: content
        width: parent.width

        Text {
            x: 20
            width: parent.width - 40
            bottomPadding: 8
            text: sheet.heading
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.titleMedium.font
            color: CvThemeContext.palette.text
        }
        PlaylistEntry {
            objectName: "addToNewPlaylist"
            width: parent.width
            glyph: "add"
            title: sheet.newPlaylistLabel
            onTapped: LibrarySheets.addToNewPlaylist(sheet, sheet.opener, sheet.postId, sheet.trackIndex)
        }
        Rectangle {
            width: parent.width
            height: 1
            color: CvThemeContext.palette.border
        }
        // The playlists scroll with the sheet.
        Repeater {
            id: rows
            model: playlists.model

            delegate: PlaylistEntry {
                required property int index
                required property var record
                objectName: "addToPlaylist" + index
                width: content.width
                glyph: "queue_music"
                title: record.title
                subtitle: record.trackCount + sheet.trackCountSuffix
                onTapped: LibrarySheets.addToPlaylist(sheet, sheet.opener, record.id, sheet.postId, sheet.trackIndex)
            }
        }
        Item {
            width: parent.width
            height: 120
            // An earlier list stays shown while the list is read again.
            visible: rows.count === 0 && (playlists.loading || playlists.error !== "")

            CvSpinner {
                objectName: "addToPlaylistLoading"
                anchors.centerIn: parent
                width: 28
                height: 28
                visible: playlists.loading
                color: CvThemeContext.palette.accent
            }
            Text {
                objectName: "addToPlaylistError"
                anchors.centerIn: parent
                width: parent.width - 40
                visible: !playlists.loading && playlists.error !== ""
                text: playlists.ownError !== "" ? playlists.ownError : sheet.loadErrorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: CvThemeContext.palette.textMuted
            }
        }
        Item {
            width: parent.width
            height: 12
        }
    }
}
