import QtQuick
import Lirafon.Core
import Lirafon.Explore

// The explore groups in a list built as it scrolls: the followed-artists row first, then one row
// per group in the order received, and 32 of space at the end. Its header is made by the list
// outside this file's creation context, so the file's components stay unbound. The followed
// artists arrive after the groups: a list at its start when the row appears or changes height
// stays at its start, showing the row, rather than at its first group.
ListView {
    id: list
    objectName: "exploreGroups"

    property ExploreScreenState explore
    // Whether the listener left the list at its start; only their own scrolling changes it.
    property bool _atStart: true

    clip: true
    onMovementEnded: list._atStart = list.atYBeginning
    Connections {
        target: list.headerItem
        function onHeightChanged() {
            if (list._atStart && !list.moving)
                list.positionViewAtBeginning()
        }
    }
    header: TasteRow {
        width: list.width // qmllint disable unqualified
        explore: list.explore // qmllint disable unqualified
    }
    delegate: Group {
        required property var record
        width: list.width // qmllint disable unqualified
        group: record
    }
    footer: Item {
        width: list.width // qmllint disable unqualified
        height: 32
    }
}
