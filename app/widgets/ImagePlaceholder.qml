import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// What an image shows when there is no picture: the surface colour with the icon in its middle.
Rectangle {
    objectName: "imagePlaceholder"

    property string icon: "music_note"

    color: CvThemeContext.palette.surface

    CvIcon {
        anchors.centerIn: parent
        name: parent.icon
        size: 26
        color: CvThemeContext.palette.textMuted
        opacity: 0.5
    }
}
