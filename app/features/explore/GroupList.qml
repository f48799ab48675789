import QtQuick
import Lirafon.Core
import Lirafon.Explore

// The explore groups in a list built as it scrolls: the followed-artists row first, then one row
// per group in the order received, and 32 of space at the end. Its header is made by the list
// outside this file's creation context, so the file's components stay unbound.
ListView {
    id: list
    objectName: "exploreGroups"

    property ExploreScreenState explore

    clip: true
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
