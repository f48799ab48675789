pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Search

// The results of the active query and type: a skeleton while they load, the failure's message with
// a retry, a note with a clear button when nothing was found, else the best match, the songs, the
// artists, the albums and the playlists, each only when it has any.
Item {
    id: view
    objectName: "searchResults"

    property string query
    property string type: "all"
    signal clearRequested()

    readonly property SearchResultsState results: SearchResultsState {
        query: view.query
        type: view.type
    }

    SkeletonTrackList {
        objectName: "searchSkeleton"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: view.results.view === SearchResultsState.Skeleton
        count: 6
        ltr: true
    }
    CvEmptyState {
        objectName: "searchFailure"
        anchors.fill: parent
        visible: view.results.view === SearchResultsState.Failure
        icon: "cloud_off"
        title: view.results.errorText
        action: () => view.results.retry()
    }
    NoResults {
        anchors.fill: parent
        visible: view.results.view === SearchResultsState.NoResults
        onClearRequested: view.clearRequested()
    }

    Flickable {
        id: list
        objectName: "searchResultList"
        anchors.fill: parent
        visible: view.results.view === SearchResultsState.Results
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: list.width
            topPadding: 16
            bottomPadding: 32
            spacing: 12

            ResultHeader {
                x: 16
                width: parent.width - 32
                visible: view.results.hasTop
                text: SearchTexts.topHeader
            }
            TopResultCard {
                x: 16
                width: parent.width - 32
                visible: view.results.hasTop
                result: view.results.top
                onActivated: {
                    const top = view.results.top
                    if (top.hasTrack)
                        PlayActions.playTracks([top.track], 0)
                    else if (top.link !== "")
                        Deeplink.open(top.link)
                }
            }

            ResultHeader {
                x: 16
                width: parent.width - 32
                topPadding: 8
                visible: view.results.hasSongs
                text: SearchTexts.songs
            }
            Column {
                width: parent.width
                visible: view.results.hasSongs

                Repeater {
                    model: view.results.songs

                    delegate: SongRow {
                        required property trackLight record
                        required property int index
                        width: parent ? parent.width : 0
                        song: record
                        songs: view.results.songs
                        position: index
                        artists: view.results.songArtistsAt(index)
                    }
                }
            }

            ResultHeader {
                x: 16
                width: parent.width - 32
                topPadding: 8
                visible: view.results.hasArtists
                text: SearchTexts.artists
            }
            HScroll {
                objectName: "searchArtistRow"
                width: parent.width
                visible: view.results.hasArtists
                rowHeight: CvCardSize.artistRow(Breakpoints.isDesktopShell(Window.width))
                model: view.results.artists

                delegate: ArtistTile {
                    required property var record
                    artist: record
                    onTapped: Deeplink.open(record.deeplink)
                }
            }

            ResultHeader {
                x: 16
                width: parent.width - 32
                topPadding: 8
                visible: view.results.hasAlbums
                text: SearchTexts.albums
            }
            CardRow {
                objectName: "searchAlbumRow"
                width: parent.width
                visible: view.results.hasAlbums
                model: view.results.albums
            }

            ResultHeader {
                x: 16
                width: parent.width - 32
                topPadding: 8
                visible: view.results.hasPlaylists
                text: SearchTexts.playlists
            }
            CardRow {
                objectName: "searchPlaylistRow"
                width: parent.width
                visible: view.results.hasPlaylists
                model: view.results.playlists
            }
        }
    }
}
