import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The round back button of the search header: a 38-pixel circle on the raised fill with a border,
// holding the back arrow, pointing the way back in the right-to-left layout.
Rectangle {
    id: button
    objectName: "searchBackButton"

    signal tapped()

    width: 38
    height: 38
    radius: width / 2
    color: CvThemeContext.palette.panel
    border.width: 1
    border.color: CvThemeContext.palette.border

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: CvThemeContext.palette.text
        opacity: area.pressed ? 0.12 : area.containsMouse ? 0.05 : 0
    }
    CvIcon {
        anchors.centerIn: parent
        name: "arrow_back"
        mirrored: true
        size: 18
        color: CvThemeContext.palette.text
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tapped()
    }
}
