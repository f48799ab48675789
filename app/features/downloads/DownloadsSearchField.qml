import QtQuick
import Lirafon.Widgets
import Lirafon.Downloads

// The compact search field of the downloads screen's bars: it opens with the screen's query (kept
// across the two layouts) and the keyboard's focus, and hands each edit to the screen.
CvSearchField {
    id: field
    objectName: "downloadsSearchField"

    required property DownloadsScreenState screenState

    implicitHeight: 40
    hint: "جستجو در دانلودها…"
    Component.onCompleted: {
        field.text = field.screenState.query
        field.input.forceActiveFocus()
    }
    onEdited: (text) => field.screenState.query = text
    onCleared: {
        field.text = ""
        field.screenState.query = ""
    }
}
