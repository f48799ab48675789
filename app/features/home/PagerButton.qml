import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A round 34-pixel previous or next button of the trending card's pager: while active a disc of
// the secondary colour at 20 % under the icon, taps run the action; inactive it is drawn faded and
// ignores taps.
Item {
    id: button
    objectName: "pagerButton"

    property string icon
    property bool active: true
    signal tapped()

    implicitWidth: 34
    implicitHeight: 34

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.alpha(CvThemeContext.palette.secondary, button.active ? 0.2 : 0.07)
    }
    CvIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 22
        color: CvThemeContext.palette.secondary
        opacity: button.active ? 1 : 0.35
    }
    CvTapArea {
        anchors.fill: parent
        radius: width / 2
        enabled: button.active
        onTapped: button.tapped()
    }
}
