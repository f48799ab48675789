pragma ComponentBehavior: Bound

import QtQuick
import QtQml.Models
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Home

// The daily pick's next tracks (second to fifth) as small covers side by side at the top of a box
// as high as the card's cover; a tap plays the section from that track.
Item {
    id: strip
    objectName: "dailyPickStrip"

    // The section's content: its model holds the TrackLight records played from the strip.
    property SectionContent content
    property int count: 0
    property real coverSize: 132

    readonly property real side: (coverSize - 8) / 2
    readonly property int shown: Math.max(0, Math.min(count - 1, 4))

    visible: shown > 0
    implicitWidth: shown > 0 ? shown * side + (shown - 1) * 8 : 0
    implicitHeight: coverSize

    Row {
        spacing: 8

        // Only the covers shown are made, however many tracks the section holds.
        Repeater {
            model: strip.shown
            delegate: Item {
                id: cover
                objectName: "dailyPickStripCover"
                required property int index
                // The strip starts at the section's second track.
                readonly property int row: index + 1
                readonly property trackLight record: strip.content.trackAt(row)
                width: strip.side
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
                    onTapped: PlayActions.playAll(strip.content.model, cover.row)
                    onContainsMouseChanged: strip._hover(cover, cover.record.title, area.containsMouse)
                }
            }
        }
    }

    // One tooltip for the strip, beside the cover under the pointer: a tooltip is a popup of its
    // own, too dear to make one per cover that most people never point at, and made only once a
    // cover is first pointed at, since most strips never are.
    property Item _pointed: null
    property string _pointedTitle
    property bool _everPointed: false
    function _hover(cover: Item, title: string, over: bool) {
        if (over) {
            _pointedTitle = title;
            _pointed = cover;
            _everPointed = true;
        } else if (_pointed === cover) {
            _pointed = null;
        }
    }

    // An Instantiator rather than a Loader, which cannot make a bound component on 6.4.
    Instantiator {
        active: strip._everPointed
        delegate: CvToolTip {
            objectName: "dailyPickStripTip"
            parent: strip._pointed ?? strip
            text: strip._pointedTitle
            shown: strip._pointed !== null
            onParentChanged: {
                if (opened)
                    place();
            }
        }
    }
}
