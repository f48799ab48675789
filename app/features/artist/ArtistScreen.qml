import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Artist

// The page of one artist (/artist/<id>): a skeleton while the artist loads, the failure's message
// with a retry, a note for an artist without works, and otherwise the hero, the action row and
// the tabs with the chosen tab's body under them, all in one scrolling column. Outside the desktop
// shell the hero is a bar pinned at the top that collapses to a toolbar as the page scrolls; on
// the desktop shell it is a banner that scrolls away.
Rectangle {
    id: screen
    objectName: "artistScreen"

    property real artistId: 0

    readonly property ArtistScreenState page: ArtistScreenState { artistId: screen.artistId }
    readonly property CvNumberFormatting numbers: CvNumberFormatting {}
    readonly property bool desktop: Breakpoints.isDesktopShell(screen.Window.width)
    readonly property var artist: screen.page.artist
    readonly property var stats: screen.artist ? screen.page.stats(screen.artist, screen.numbers.cvLatinDigits) : []
    readonly property string heroPicture: screen.artist ? ArtistHeroRules.heroPicture(screen.artist.background, screen.artist.image) : ""

    color: CvThemeContext.palette.background

    function openMore() {
        const sheet = moreSheet.createObject(screen, { opener: screen, page: screen.page, artist: screen.artist }) as ArtistMoreSheet
        sheet.open()
    }

    Component {
        id: moreSheet
        ArtistMoreSheet {}
    }

    SkeletonDetailPage {
        anchors.fill: parent
        visible: screen.page.view === ArtistScreenState.Skeleton
    }

    Item {
        objectName: "artistFailure"
        anchors.fill: parent
        visible: screen.page.view === ArtistScreenState.Failure

        ArtistAppBar {
            id: failureBar
            width: parent.width
            backShown: !screen.desktop
        }
        CvEmptyState {
            anchors.top: failureBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            icon: "cloud_off"
            title: screen.page.errorText
            action: () => screen.page.reload()
        }
    }

    Item {
        objectName: "artistNoWorks"
        anchors.fill: parent
        visible: screen.page.view === ArtistScreenState.NoWorks

        ArtistAppBar {
            id: noWorksBar
            width: parent.width
            backShown: !screen.desktop
            title: screen.artist ? screen.artist.name : ""
        }
        CvEmptyState {
            anchors.top: noWorksBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            icon: "person_off"
            title: screen.page.noWorksText
        }
    }

    Flickable {
        id: scroll
        objectName: "artistScroll"
        anchors.fill: parent
        visible: screen.page.view === ArtistScreenState.Tabs
        contentHeight: body.height
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: body
            width: scroll.width

            // The room of the pinned hero, which stands above the column.
            Item {
                width: parent.width
                height: ArtistHeroRules.expandedHeight
                visible: !screen.desktop
            }
            DesktopArtistHero {
                width: parent.width
                visible: screen.desktop
                name: screen.artist ? screen.artist.name : ""
                picture: screen.heroPicture
                avatar: screen.artist ? ArtistHeroRules.avatar(screen.artist.image, screen.heroPicture) : ""
                stats: screen.stats
            }
            ArtistActions {
                width: parent.width
                page: screen.page
                artist: screen.artist
                desktop: screen.desktop
                onMoreRequested: screen.openMore()
            }
            ArtistTabBar {
                width: parent.width
                page: screen.page
                desktop: screen.desktop
            }
            TopTracks {
                width: parent.width
                visible: screen.page.currentTab === "top"
                page: screen.page
                desktop: screen.desktop
            }
            CardGrid {
                objectName: "artistAlbums"
                width: parent.width
                visible: screen.page.currentTab === "albums"
                cards: screen.page.albums
            }
            CardGrid {
                objectName: "artistSingles"
                width: parent.width
                visible: screen.page.currentTab === "singles"
                cards: screen.page.singles
            }
            CardGrid {
                objectName: "artistPlaylists"
                width: parent.width
                visible: screen.page.currentTab === "playlists"
                cards: screen.page.playlists
            }
            ReelsTab {
                width: parent.width
                visible: screen.page.currentTab === "reels"
                reels: screen.page.reels
            }
            AboutTab {
                width: parent.width
                visible: screen.page.currentTab === "about"
                text: screen.page.aboutText
            }
        }
    }

    ArtistHero {
        width: parent.width
        visible: scroll.visible && !screen.desktop
        height: Math.max(ArtistHeroRules.toolbarHeight, ArtistHeroRules.expandedHeight - scroll.contentY)
        name: screen.artist ? screen.artist.name : ""
        image: screen.artist ? screen.artist.image : ""
        background: screen.artist ? screen.artist.background : ""
        stats: screen.stats
    }

    Connections {
        target: screen.page
        // A shorter tab body leaves the column scrolled past its end otherwise.
        function onTabsChanged() { scroll.returnToBounds() }
    }
}
