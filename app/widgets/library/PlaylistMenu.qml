import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets

// A playlist's actions for its owner: edit the name and description, make it public or private,
// and delete it. Each closes the menu first; what follows runs for the view that opened it.
// Opened by LibrarySheets.showPlaylistMenu.
CvBottomSheet {
    id: menu
    objectName: "playlistMenu"

    required property Item opener
    required property userPlaylist playlist
    // Given by openSheet; the menu answers nothing.
    property SheetOutcome outcome: null
    // Called once the playlist is deleted, while the opener is shown; null for none.
    property var deletedAction: null

    readonly property string editLabel: "ویرایش نام و توضیح"
    readonly property string makePrivateLabel: "خصوصی کردن"
    readonly property string makePrivateHint: "دیگر در فهرست عمومی دیده نمی‌شود"
    readonly property string makePublicLabel: "عمومی کردن"
    readonly property string makePublicHint: "همه می‌توانند ببینند و بشنوند"
    readonly property string deleteLabel: "حذف پلی‌لیست"
    // The danger colour of a destructive entry.
    readonly property color dangerColor: "#E5484D"

    Column {
        objectName: "playlistMenuEntries"
        width: parent ? parent.width : 0
        bottomPadding: 8

        Text {
            objectName: "playlistMenuTitle"
            width: parent.width
            // At the sheet's start whatever the name's script.
            horizontalAlignment: Text.AlignLeft
            leftPadding: 20
            rightPadding: 20
            topPadding: 4
            bottomPadding: 8
            text: menu.playlist.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: CvThemeContext.textTheme.titleMedium.font
            color: CvThemeContext.palette.text
        }
        TrackMenuRow {
            entry: "editPlaylist"
            icon: "edit"
            label: menu.editLabel
            onTapped: {
                menu.close()
                LibrarySheets.showEditPlaylistSheet(menu.opener, menu.playlist)
            }
        }
        TrackMenuRow {
            entry: "playlistVisibility"
            icon: menu.playlist.isPublic ? "lock" : "public"
            label: menu.playlist.isPublic ? menu.makePrivateLabel : menu.makePublicLabel
            hint: menu.playlist.isPublic ? menu.makePrivateHint : menu.makePublicHint
            onTapped: {
                menu.close()
                LibrarySheets.flipPlaylistVisibility(menu.opener, menu.playlist)
            }
        }
        TrackMenuRow {
            entry: "deletePlaylist"
            icon: "delete"
            label: menu.deleteLabel
            iconColor: menu.dangerColor
            labelColor: menu.dangerColor
            onTapped: {
                menu.close()
                LibrarySheets.deletePlaylist(menu.opener, menu.playlist, menu.deletedAction)
            }
        }
    }
}
