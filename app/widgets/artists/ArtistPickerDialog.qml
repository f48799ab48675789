import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The artist picker as a dialog on the desktop shell, at most 520 wide.
CvDialog {
    id: dialog
    objectName: "artistPickerDialog"

    required property var artists
    required property SheetOutcome outcome

    maxWidth: 520

    ArtistPicker {
        width: parent.width
        artists: dialog.artists
        sheet: false
        maximumAreaHeight: (dialog.parent ? dialog.parent.height * 0.8 : 400) - 80
        onPicked: index => {
            dialog.outcome.settle(index)
            dialog.close()
        }
        onCloseAsked: dialog.close()
    }
}
