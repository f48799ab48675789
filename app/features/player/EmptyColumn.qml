import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A side column's body when it has nothing to show: an icon over a short text, centred.
Item {
    id: empty

    property string icon
    property string text

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 8

        CvIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: empty.icon
            size: 34
            color: Qt.alpha(CvThemeContext.palette.textMuted, 0.5)
        }
        Text {
            width: parent.width
            text: empty.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
    }
}
