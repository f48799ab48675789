import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// The row of the artists the user follows, above the explore groups: "Your Artists" left to right,
// with "View all" (the library's artists) from seven followed artists on, over the first twelve.
// Nothing, and no room, while there are none to show.
Column {
    id: row
    objectName: "exploreFollowedRow"

    property ExploreScreenState explore

    visible: row.explore ? row.explore.followedRowShown : false
    height: visible ? implicitHeight : 0

    SectionHeader {
        width: row.width
        title: row.explore.followedTitle
        showSeeAll: row.explore.followedSeeAll
        onSeeAll: row.explore.openFollowed()
    }
    ArtistScrollRow {
        width: row.width
        model: row.explore.followedArtists
        onArtistTapped: (artist) => Deeplink.open(artist.deeplink)
    }
}
