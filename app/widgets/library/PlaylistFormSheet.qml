import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The sheet around the form that makes or edits a playlist; it closes answering the playlist
// saved, or nothing when it is dismissed.
CvBottomSheet {
    id: sheet
    objectName: sheet.form.editing ? "editPlaylistSheet" : "createPlaylistSheet"

    required property PlaylistFormState form
    required property SheetOutcome outcome

    // Only a new playlist's name takes the focus.
    onOpened: {
        if (!sheet.form.editing)
            content.focusName()
    }
    onClosed: sheet.form.sheetClosed()

    Connections {
        target: sheet.form
        function onSaved(playlist) {
            sheet.outcome.settle(playlist)
            sheet.close()
        }
    }

    Item {
        width: parent.width
        height: content.implicitHeight + 24

        PlaylistForm {
            id: content
            x: 24
            width: parent.width - 48
            state: sheet.form
        }
    }
}
