pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core

// The hero's counters in one centred line that wraps, a middle dot between neighbours.
Flow {
    id: row
    objectName: "artistStatsRow"

    property var stats: []
    property real pixelSize: 13
    property color color: CvThemeContext.palette.text
    property bool shadowed: false

    spacing: 8
    visible: row.stats.length > 0

    Repeater {
        model: Math.max(0, row.stats.length * 2 - 1)
        delegate: Text {
            required property int index
            objectName: index % 2 === 0 ? "artistStat" : "artistStatDot"
            text: index % 2 === 0 ? row.stats[index / 2] : "·"
            textFormat: Text.PlainText
            font.family: CvThemeContext.textTheme.bodyMedium.font.family
            font.pixelSize: row.pixelSize * CvTextScale.factor
            color: row.color
            style: row.shadowed ? Text.Raised : Text.Normal
            styleColor: Qt.rgba(0, 0, 0, 0.35)
        }
    }
}
