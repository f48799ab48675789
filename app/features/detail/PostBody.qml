import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Detail

// The loaded post's page in one scroll view that always scrolls: the header (the collapsing
// header below the desktop shell, the hero with the album actions and the post menu in its corner
// on it), the album actions, the tracks or a note that there are none, the genre chips, the
// music-video card and the related posts. The desktop page reads left to right, as the shell's
// track tables do.
Flickable {
    id: body
    objectName: "postBody"

    required property PostDetailState page
    property bool desktop: false

    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}
    readonly property string _date: body._numbers.cvDate(body.page.dateJalali, body.page.date)
    readonly property Holder _videoFeature: Holder { provider: "featureEnabledProvider"; key: "video" }
    readonly property real _side: body.desktop ? 40 : 16
    readonly property Item _heroActions: AlbumActions {
        page: body.page
        inHero: true
    }
    readonly property Item _heroMore: MoreButton {
        objectName: "postMore"
        tooltip: body.page.moreOptionsText
        color: "white"
        onTapped: body.openPostMenu(body._heroMore)
    }
    readonly property Item _barMore: MoreButton {
        objectName: "postMore"
        tooltip: body.page.moreOptionsText
        color: CvThemeContext.palette.text
        onTapped: body.openPostMenu(body._barMore)
    }

    function openPostMenu(opener) {
        TrackMenuActions.showTrackMenu(opener, body.page.postMenuArtists(), body.page.postMenuTrack(), body.page.isFav,
                                       body.page.postLyric(), () => body.page.reload(), null)
    }

    contentWidth: width
    contentHeight: content.height
    flickableDirection: Flickable.VerticalFlick
    clip: true

    Column {
        id: content
        objectName: "postBodyContent"
        width: body.width
        spacing: 16
        LayoutMirroring.enabled: !body.desktop
        LayoutMirroring.childrenInherit: true

        DetailHeader {
            width: parent.width
            visible: !body.desktop
            flickable: body
            title: body.page.title
            cover: body.page.cover
            subtitle: body.page.singerLine
            artists: body.page.artists
            facts: body.page.facts(true, body._date)
            actions: body.desktop ? [] : [body._barMore]
        }
        PostDesktopHero {
            width: parent.width
            visible: body.desktop
            title: body.page.title
            subtitle: body.page.singerLine
            artists: body.page.artists
            cover: body.page.cover
            label: body.page.kindLabel
            facts: body.page.facts(false, body._date)
            actions: body.desktop && body.page.hasTracks ? body._heroActions : null
            trailing: body.desktop ? body._heroMore : null
        }
        AlbumActions {
            x: 16
            width: parent.width - 32
            visible: !body.desktop && body.page.hasTracks
            page: body.page
        }
        SectionHeader {
            x: body._side
            width: parent.width - 2 * body._side
            visible: body.desktop && body.page.hasTracks
            title: body.page.tracksTitle
        }
        PostTrackList {
            width: parent.width
            visible: body.page.hasTracks
            page: body.page
            desktop: body.desktop
        }
        CvEmptyState {
            objectName: "postNoTracks"
            width: parent.width
            height: 220
            visible: !body.page.hasTracks
            icon: "music_off"
            title: body.page.noTracksText
        }
        GenreChips {
            x: body._side
            width: parent.width - 2 * body._side
            visible: body.page.hasGenres
            terms: body.page.genres
        }
        InfoCard {
            objectName: "musicVideoCard"
            x: body._side
            width: parent.width - 2 * body._side
            visible: body.page.hasVideo && body._videoFeature.value === true
            icon: "videocam"
            title: body.page.videoTitle
            subtitle: body.page.videoSubtitle
            onTapped: Router.pushPage("VideoPlayerScreen", { sources: body.page.videoSources, title: body.page.title })
        }
        RelatedRow {
            width: parent.width
            visible: body.page.hasRelated
            cards: body.page.related
            title: body.page.relatedTitle
            desktop: body.desktop
            sideMargin: body._side
        }
        Item {
            width: 1
            height: 16
        }
    }
}
