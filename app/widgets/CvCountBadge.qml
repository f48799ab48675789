import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A count in a small accent pill, at least 20 wide: the number in ASCII digits below 100, "+۹۹"
// (or the text a badge gives instead) from 100.
Rectangle {
    id: badge
    objectName: "cvCountBadge"

    property int count: 0
    property string overflowText: "+۹۹"
    readonly property string shown: count >= 100 ? overflowText : String(count)

    implicitWidth: Math.max(20, label.implicitWidth + 12)
    implicitHeight: 18
    radius: height / 2
    color: CvThemeContext.palette.accent

    Text {
        id: label
        objectName: "cvCountBadgeText"
        anchors.centerIn: parent
        text: badge.shown
        color: "white"
        font.pixelSize: 11 * CvTextScale.factor
        font.weight: Font.Bold
    }
}
