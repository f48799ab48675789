pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A horizontal row of post cards; a tap on a card opens its link.
HScroll {
    id: row
    objectName: "searchCardRow"

    rowHeight: CvCardSize.postRow(Breakpoints.isDesktopShell(Window.width))

    delegate: PostCardTile {
        required property var record
        card: record
        onTapped: Deeplink.open(record.deeplink)
    }
}
