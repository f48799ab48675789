import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A round 32-pixel icon button of a trending row. Filled, it stands on a disc of the secondary
// colour, stronger when highlighted; not filled, it is a faint white icon alone and the
// highlighted flag has no effect. Without an action it is inert.
Item {
    id: button
    objectName: "rowIcon"

    property string icon
    property bool filled: false
    property bool highlighted: false
    property string tooltip
    property bool hasAction: true
    signal tapped()

    implicitWidth: 32
    implicitHeight: 32

    Rectangle {
        objectName: "rowIconDisc"
        anchors.fill: parent
        radius: width / 2
        color: button.filled ? Qt.alpha(CvThemeContext.palette.secondary, button.highlighted ? 0.45 : 0.18) : "transparent"
    }
    CvIcon {
        objectName: "rowIconGlyph"
        anchors.centerIn: parent
        name: button.icon
        size: button.filled ? 20 : 18
        color: button.filled ? CvThemeContext.palette.secondary : Qt.alpha("white", 0.7)
    }
    CvTapArea {
        id: area
        radius: width / 2
        highlightColor: "white"
        anchors.fill: parent
        enabled: button.hasAction
        onTapped: button.tapped()
    }
    CvToolTip {
        text: button.tooltip
        shown: button.tooltip !== "" && area.containsMouse
    }
}
