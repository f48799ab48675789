import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Moves a download to a folder: none, one of the listener's folders, or a new one named here. The
// folder the download was in when the sheet opened is marked; choosing it moves all the same. The
// sheet closes once the move is made. Opened by DownloadFolderSheets.showMoveToFolderSheet.
CvBottomSheet {
    id: sheet
    objectName: "moveToFolderSheet"

    required property downloadRow row
    // Given by openSheet; the sheet answers nothing.
    property SheetOutcome outcome: null


    HolderModel {
        id: folders
        provider: "downloadFoldersProvider"
    }

    Column {
        id: body
        objectName: "moveSheetBody"
        width: parent ? parent.width : 0
        bottomPadding: 12

        Text {
            objectName: "moveSheetHeading"
            width: parent.width
            leftPadding: 20
            rightPadding: 20
            topPadding: 4
            bottomPadding: 8
            text: DownloadFolderSheets.moveTitle
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.titleMedium.font
            color: CvThemeContext.palette.text
        }
        MoveTarget {
            entry: "noFolder"
            icon: "inbox"
            label: DownloadFolderSheets.noFolderLabel
            selected: DownloadFolderSheets.isInNoFolder(sheet.row)
            onTapped: DownloadFolderSheets.moveOut(sheet, sheet.row)
        }
        Repeater {
            model: folders.model
            delegate: MoveTarget {
                id: target
                required property downloadFolderRow record
                entry: "folder"
                icon: "folder"
                label: target.record.name
                selected: DownloadFolderSheets.isIn(sheet.row, target.record) // qmllint disable unqualified
                onTapped: DownloadFolderSheets.moveTo(sheet, sheet.row, target.record) // qmllint disable unqualified
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Qt.alpha(CvThemeContext.palette.border, 0.6)
        }
        TrackMenuRow {
            entry: "createFolder"
            icon: "create_new_folder"
            label: DownloadFolderSheets.createAndMoveLabel
            onTapped: DownloadFolderSheets.moveToNewFolder(sheet, body, sheet.row)
        }
    }

    // A place to move to, in the accent colour when the download is there.
    component MoveTarget: TrackMenuRow {
        property bool selected: false
        objectName: selected ? "moveTargetSelected" : "moveTarget"
        iconColor: selected ? CvThemeContext.palette.accent : CvThemeContext.palette.text
        labelColor: selected ? CvThemeContext.palette.accent : CvThemeContext.palette.text
    }
}
