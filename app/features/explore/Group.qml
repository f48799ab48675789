import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets

// One explore group: its title left to right with "View all" always (opening the group's list),
// over a row of its artists when the group is the singers, else of its terms. A tile opens its
// artist's or term's link.
Column {
    id: row
    objectName: "exploreGroup"

    // The ExploreGroup.
    property var group

    readonly property bool _artists: row.group ? row.group.isArtists : false
    readonly property TypedItems _items: TypedItems {
        source: row.group
        view: row._artists ? "artists" : "terms"
    }

    SectionHeader {
        width: row.width
        title: row.group ? row.group.displayLabel : ""
        showSeeAll: true
        onSeeAll: Deeplink.open(row.group.seeAll)
    }
    ArtistScrollRow {
        width: row.width
        model: row._artists ? row._items.model : null
        onArtistTapped: (artist) => Deeplink.open(artist.deeplink)
    }
    TermScrollRow {
        width: row.width
        model: row._artists ? null : row._items.model
        onTermTapped: (term) => Deeplink.open(term.deeplink)
    }
}
