import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Home

// One home section drawn by its kind: the card kinds alone; every other kind a header (or a
// 20-pixel gap when it has neither title nor "see all") above its body. A section whose items do
// not read draws nothing.
Item {
    id: renderer
    objectName: "sectionRenderer"

    property homeSection section

    readonly property SectionContent content: SectionContent { section: renderer.section }
    readonly property int body: content.body

    visible: !content.skipped
    implicitHeight: content.skipped ? 0 : column.height

    Column {
        id: column
        width: renderer.width

        // Made only for the sections that show one: the card kinds, a third of a page, have none.
        Loader {
            width: parent.width
            active: renderer.content.showsHeader
            sourceComponent: header
        }
        Item {
            objectName: "sectionGap"
            width: parent.width
            height: 20
            visible: renderer.content.showsGap
        }
        Loader {
            objectName: "sectionBody"
            width: parent.width
            active: renderer.body !== SectionContent.None
            sourceComponent: {
                switch (renderer.body) {
                case SectionContent.BannerSlider: return bannerSlider;
                case SectionContent.CtaBanner: return ctaBanner;
                case SectionContent.TrendingCard: return trendingCard;
                case SectionContent.DailyPick: return dailyPick;
                case SectionContent.QuickAccess: return quickAccess;
                case SectionContent.ReelRow: return reelRow;
                case SectionContent.ArtistRow: return artistRow;
                case SectionContent.UserPlaylistRow: return userPlaylistRow;
                case SectionContent.TermRow: return termRow;
                case SectionContent.TrackColumn: return trackColumn;
                }
                return postRow;
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: header
        SectionHeader {
            objectName: "sectionHeader"
            title: renderer.content.title
            showSeeAll: renderer.content.seeAll !== ""
            ltr: true
            onSeeAll: Deeplink.open(renderer.content.seeAll)
        }
    }
    Component {
        id: bannerSlider
        BannerSlider { slides: renderer.content.model; count: renderer.content.count }
    }
    Component {
        id: ctaBanner
        CtaBanner { section: renderer.section }
    }
    Component {
        id: trendingCard
        TrendingCard { content: renderer.content }
    }
    Component {
        id: dailyPick
        DailyPickCard { content: renderer.content }
    }
    Component {
        id: quickAccess
        QuickAccessGrid { cards: renderer.content.model }
    }
    Component {
        id: reelRow
        ReelRow { releases: renderer.content.model; count: renderer.content.count }
    }
    Component {
        id: artistRow
        ArtistScrollRow {
            objectName: "artistRow"
            model: renderer.content.model
            onArtistTapped: (artist) => Deeplink.open(artist.deeplink)
        }
    }
    Component {
        id: userPlaylistRow
        UserPlaylistRow { cards: renderer.content.model; count: renderer.content.count }
    }
    Component {
        id: termRow
        TermScrollRow {
            objectName: "termRow"
            model: renderer.content.model
            onTermTapped: (term) => Deeplink.open(term.deeplink)
        }
    }
    Component {
        id: trackColumn
        TrackColumn { tracks: renderer.content.model }
    }
    Component {
        id: postRow
        PostRow {
            content: renderer.content
            layout: renderer.body === SectionContent.PostGrid ? "grid" : renderer.body === SectionContent.PostList ? "list" : "row"
        }
    }
    // qmllint enable unqualified
}
