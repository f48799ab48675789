import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A count in a small accent pill: the number below 100, "+۹۹" from 100.
Rectangle {
    id: badge
    objectName: "cvCountBadge"

    property int count: 0
    readonly property string shown: count >= 100 ? "+۹۹" : String(count)

    implicitWidth: Math.max(height, label.implicitWidth + 10)
    implicitHeight: 18
    radius: height / 2
    color: CvThemeContext.palette.accent

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.shown
        color: "white"
        font.pixelSize: 11 * CvTextScale.factor
        font.weight: Font.Bold
    }
}
