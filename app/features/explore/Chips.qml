pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Explore

// The category chips of the see-all page, in a row that scrolls sideways: "all" first, then one
// chip per category; the chosen one is selected. A chip reports the category's id as text, or ""
// for "all".
Flickable {
    id: chips
    objectName: "seeAllChips"

    // The categories: a list model of Term records (role "record").
    property var terms
    // The chosen category's id as text; "" for all.
    property string chosen
    property string allLabel
    signal chose(string category)

    // In the right-to-left layout the chips start at the right edge, and so does the view.
    readonly property bool _mirrored: chips.LayoutMirroring.enabled

    implicitHeight: row.height + 8
    contentWidth: Math.max(chips.width, row.width + 32)
    contentHeight: row.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    onContentWidthChanged: chips._showStart()
    onWidthChanged: chips._showStart()

    function _showStart() {
        chips.contentX = chips._mirrored ? chips.contentWidth - chips.width : 0
    }

    Row {
        id: row
        x: chips._mirrored ? chips.contentWidth - row.width - 16 : 16
        spacing: 8

        Chip {
            objectName: "seeAllChipAll"
            label: chips.allLabel
            selected: chips.chosen === ""
            onTapped: chips.chose("")
        }
        Repeater {
            model: chips.terms
            delegate: Chip {
                required property var record
                label: record.name
                selected: chips.chosen === String(record.id)
                onTapped: chips.chose(String(record.id))
            }
        }
    }
}
