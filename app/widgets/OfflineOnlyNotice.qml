import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The note that only downloads can be used while offline; online it takes no space.
Row {
    id: notice
    objectName: "offlineOnlyNotice"

    readonly property string message: "فقط محتوای دانلودشده در دسترس است"
    readonly property Holder _offline: Holder { provider: "offlineModeProvider" }

    visible: _offline.value === true
    spacing: 12

    Rectangle {
        width: 32
        height: 32
        radius: 9
        color: Qt.alpha("#34CEB7", 0.16)

        CvIcon {
            anchors.centerIn: parent
            name: "download"
            size: 18
            color: "#34CEB7"
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: notice.message
        font.family: CvThemeContext.textTheme.titleSmall.font.family
        font.pixelSize: 15 * CvTextScale.factor
        font.weight: Font.Bold
        color: CvThemeContext.textTheme.titleSmall.color
    }
}
