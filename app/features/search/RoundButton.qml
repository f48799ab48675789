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

    CvMirroredIcon {
        anchors.centerIn: parent
        name: "arrow_back"
        size: 18
        color: CvThemeContext.palette.text
    }
    CvTapArea {
        id: area
        radius: width / 2
        anchors.fill: parent
        onTapped: button.tapped()
    }
}
