import QtQuick
import Lirafon.Widgets
import Lirafon.Offline

// The search field of the device-music bars: it opens with the kept search text and the keyboard's
// focus, and hands each edit to the search holder.
CvSearchField {
    id: field
    objectName: "offlineSearchField"

    required property OfflineScreenState screenState

    implicitHeight: 40
    hint: "جستجو در فایل‌های دستگاه…"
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
