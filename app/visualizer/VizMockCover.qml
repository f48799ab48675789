import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The stand-in cover of the visualizer's gallery and preview: a square with a music note, at the
// centre of every style.
Rectangle {
    id: cover

    property real side: 0

    width: side
    height: side
    color: CvThemeContext.palette.surface
    border.width: 1
    border.color: CvThemeContext.palette.border

    CvIcon {
        anchors.centerIn: parent
        name: "music_note"
        size: cover.side * 0.34
        color: CvThemeContext.palette.textMuted
    }
}
