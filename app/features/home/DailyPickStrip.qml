pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The daily pick's next tracks (second to fifth) as small covers side by side at the top of a box
// as high as the card's cover; a tap plays the section from that track.
Item {
    id: strip
    objectName: "dailyPickStrip"

    property var tracks
    property int count: 0
    property real coverSize: 132

    readonly property real side: (coverSize - 8) / 2
    readonly property int shown: Math.max(0, Math.min(count - 1, 4))

    visible: shown > 0
    implicitWidth: shown > 0 ? shown * side + (shown - 1) * 8 : 0
    implicitHeight: coverSize

    Row {
        spacing: 8

        Repeater {
            model: strip.tracks
            delegate: Item {
                id: cover
                objectName: "dailyPickStripCover"
                required property var record
                required property int index
                visible: index >= 1 && index <= 4
                width: visible ? strip.side : 0
                height: strip.side

                CvImage {
                    anchors.fill: parent
                    radius: 8
                    source: cover.record.cover
                }
                CvTapArea {
                    id: area
                    radius: 8
                    anchors.fill: parent
                    onTapped: PlayActions.playAll(strip.tracks, cover.index)
                }
                CvToolTip {
                    text: cover.record.title
                    visible: area.containsMouse
                }
            }
        }
    }
}
