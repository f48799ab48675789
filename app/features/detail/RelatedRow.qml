pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The posts related to this one: a left-to-right header over a row of their cards, each opening
// its post.
Column {
    id: related
    objectName: "relatedRow"

    // PostCard records.
    required property var cards
    required property string title
    property bool desktop: false
    property real sideMargin: 16

    spacing: 8

    SectionHeader {
        x: related.sideMargin
        width: related.width - 2 * related.sideMargin
        title: related.title
        ltr: true
    }
    HScroll {
        objectName: "relatedCards"
        width: related.width
        rowHeight: CvCardSize.postRow(related.desktop)
        leftMargin: related.sideMargin
        rightMargin: related.sideMargin
        model: related.cards
        delegate: PostCardTile {
            required property var record
            card: record
            onTapped: Deeplink.open(record.deeplink)
        }
    }
}
