import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The sheet around the form that makes a playlist; it closes answering the playlist made, or
// nothing when it is dismissed.
CvBottomSheet {
    id: sheet
    objectName: "createPlaylistSheet"

    required property PlaylistFormState form
    required property SheetOutcome outcome

    onOpened: content.focusName()
    onClosed: sheet.form.sheetClosed()

    Connections {
        target: sheet.form
        function onCreated(playlist) {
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
