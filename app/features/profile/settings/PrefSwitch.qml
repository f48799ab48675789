import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A settings row over an on/off preference: the icon, the title over its explanation, and the
// switch at the end, which shows the holder's value and hands every toggle to the holder.
Item {
    id: row

    // The preference's holder by name ("latinDigitsProvider").
    required property string provider
    required property string icon
    required property string title
    required property string subtitle

    readonly property Holder _holder: Holder { provider: row.provider }
    readonly property bool checked: _holder.value === true
    readonly property var _controller: _holder.controller

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: Math.max(64, texts.implicitHeight + 24)

    CvTapArea {
        anchors.fill: parent
        onTapped: row._controller.set(!row.checked)
    }
    CvIcon {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: row.icon
        size: 22
        color: CvThemeContext.palette.textMuted
    }
    Column {
        id: texts
        anchors.left: leading.right
        anchors.leftMargin: 16
        anchors.right: toggle.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "prefSwitchTitle"
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.bodyLarge.font
            color: CvThemeContext.palette.text
        }
        Text {
            width: parent.width
            text: row.subtitle
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
    }
    CvSwitch {
        id: toggle
        objectName: "prefSwitch"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        checked: row.checked
        onToggled: row._controller.set(checked)
    }
}
