import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// What a list shows when it is empty or failed: an icon, a title, an optional subtitle and, when
// an action is given, a button that runs it.
Item {
    id: state
    objectName: "cvEmptyState"

    property string icon
    property string title
    property string subtitle
    property string actionLabel
    // A function run by the button; without one there is no button.
    property var action: null

    implicitWidth: column.implicitWidth + 64
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, state.width - 64)

        CvIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: state.icon
            size: 52
            color: Qt.alpha(CvThemeContext.palette.textMuted, 0.7)
        }
        Item { width: 1; height: 16 }
        Text {
            objectName: "cvEmptyStateTitle"
            width: parent.width
            text: state.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.family: CvThemeContext.textTheme.titleSmall.font.family
            font.weight: CvThemeContext.textTheme.titleSmall.font.weight
            font.pixelSize: 14 * CvTextScale.factor
            color: CvThemeContext.textTheme.titleSmall.color
        }
        Item { width: 1; height: 4; visible: state.subtitle !== "" }
        Text {
            objectName: "cvEmptyStateSubtitle"
            width: parent.width
            visible: state.subtitle !== ""
            text: state.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
        Item { width: 1; height: 20; visible: state.action !== null }
        CvButton {
            objectName: "cvEmptyStateAction"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: state.action !== null
            width: implicitWidth
            label: state.actionLabel !== "" ? state.actionLabel : "تلاش دوباره"
            onClicked: state.action.call(null)
        }
    }
}
