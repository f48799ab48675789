pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Detail

// The page of one official playlist (/playlist/<id>, and a playlist post's page): a skeleton while
// it loads, the failure's message with a retry, and the playlist in one scroll view that always
// scrolls: the header with the description as plain text, the action bar (in the header on the
// desktop shell, below it elsewhere) and the tracks, or a note that there are none. The header's
// more button opens the first track's menu and is disabled without tracks.
Rectangle {
    id: screen
    objectName: "playlistScreen"

    property int playlistId: 0

    readonly property PlaylistPageState page: PlaylistPageState { playlistId: screen.playlistId }
    readonly property bool desktop: Breakpoints.isDesktopShell(screen.Window.width)
    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}
    readonly property Item _headerMore: MoreButton {
        objectName: "playlistMore"
        enabled: screen.page.hasTracks
        tooltip: screen.page.moreOptionsText
        color: screen.desktop ? "white" : CvThemeContext.palette.text
        onTapped: TrackMenuActions.showTrackMenu(screen._headerMore, screen.page.artistsAt(0), screen.page.trackAt(0), false,
                                                 undefined, () => screen.page.reload(), null)
    }
    readonly property Item _headerBar: PlaylistActionBar {
        tracks: screen.page.tracks
    }

    function _openMenu(opener, row) {
        TrackMenuActions.showTrackMenu(opener, screen.page.artistsAt(row), screen.page.trackAt(row), false, undefined,
                                       () => screen.page.reload(), null)
    }

    color: CvThemeContext.palette.background

    SkeletonDetailPage {
        anchors.fill: parent
        visible: screen.page.view === PlaylistPageState.Skeleton
    }
    CvEmptyState {
        objectName: "playlistFailure"
        anchors.fill: parent
        visible: screen.page.view === PlaylistPageState.Failure
        icon: "cloud_off"
        title: screen.page.errorText
        action: () => screen.page.reload()
    }
    Flickable {
        id: scroll
        objectName: "playlistBody"
        anchors.fill: parent
        visible: screen.page.view === PlaylistPageState.Loaded
        contentWidth: width
        contentHeight: content.height
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: content
            width: scroll.width
            spacing: 16

            DetailHeader {
                objectName: "playlistHeader"
                width: parent.width
                flickable: scroll
                label: screen.page.kindLabel
                title: screen.page.title
                cover: screen.page.cover
                subtitle: screen.page.artistLine
                description: screen.page.description
                facts: screen.page.facts(screen._numbers.cvDate(screen.page.dateJalali, screen.page.date))
                actions: [screen._headerMore]
                actionBar: screen.desktop && screen.page.hasTracks ? screen._headerBar : null
            }
            PlaylistActionBar {
                objectName: "playlistActionBarBelow"
                x: 16
                width: parent.width - 32
                visible: !screen.desktop && screen.page.hasTracks
                tracks: screen.page.tracks
            }
            PlaylistTrackList {
                width: parent.width
                visible: screen.page.hasTracks
                tracks: screen.page.tracks
                desktop: screen.desktop
                moreTooltip: screen.page.moreOptionsText
                changedAction: () => screen.page.reload()
                onMenuRequested: (opener, row) => screen._openMenu(opener, row)
            }
            CvEmptyState {
                objectName: "playlistNoTracks"
                width: parent.width
                height: 220
                visible: !screen.page.hasTracks
                icon: "queue_music"
                title: screen.page.emptyText
            }
            Item {
                width: 1
                height: 16
            }
        }
    }
}
