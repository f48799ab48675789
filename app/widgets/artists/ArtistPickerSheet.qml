import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The artist picker as a bottom sheet, below the desktop shell's width.
CvBottomSheet {
    id: sheet
    objectName: "artistPickerSheet"

    required property var artists
    required property SheetOutcome outcome

    ArtistPicker {
        width: parent.width
        artists: sheet.artists
        sheet: true
        // The sheet stays within 60 % of the window.
        maximumAreaHeight: (sheet.parent ? sheet.parent.height * 0.6 : 400) - 90
        onPicked: index => {
            sheet.outcome.settle(index)
            sheet.close()
        }
        onCloseAsked: sheet.close()
    }
}
