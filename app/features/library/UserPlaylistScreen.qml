pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Library

// One playlist that a user made (/my-playlist/<id>): a skeleton while it loads, the failure with
// a retry under a bare app bar, or the playlist in one scroll view that always scrolls: the header
// (with the owner's reorder toggle and menu), a link to another owner's page, the play bar when
// there are tracks and the order is not being edited, and the tracks: in a list the owner drags
// by their handles while reordering, else as playable rows with their menus.
Rectangle {
    id: screen
    objectName: "userPlaylistScreen"

    property string playlistId

    readonly property UserPlaylistPageState page: UserPlaylistPageState { playlistId: screen.playlistId }
    readonly property bool desktop: Breakpoints.isDesktopShell(screen.Window.width)
    readonly property userPlaylist playlist: screen.page.playlist
    readonly property bool showsPlayBar: screen.page.hasTracks && !screen.page.reordering
    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}

    readonly property string finishReorderTooltip: "پایان ویرایش"
    readonly property string reorderTooltip: "ویرایش ترتیب"
    readonly property string moreTooltip: "گزینه‌های بیشتر"
    readonly property string emptyTitle: "این پلی‌لیست خالی است"
    readonly property string emptySubtitle: "از منوی هر آهنگ می‌توانی به اینجا اضافه کنی."

    readonly property Item _reorderToggle: MoreButton {
        objectName: "userPlaylistReorder"
        glyph: screen.page.reordering ? "check" : "reorder"
        enabled: screen.page.hasTracks
        tooltip: screen.page.reordering ? screen.finishReorderTooltip : screen.reorderTooltip
        color: screen.desktop ? "white" : CvThemeContext.palette.text
        onTapped: screen.page.reordering = !screen.page.reordering
    }
    readonly property Item _playlistMore: MoreButton {
        id: playlistMore
        objectName: "userPlaylistMore"
        tooltip: screen.moreTooltip
        color: screen.desktop ? "white" : CvThemeContext.palette.text
        onTapped: LibrarySheets.showPlaylistMenu(playlistMore, screen.playlist, () => Router.leave())
    }
    readonly property Item _headerBar: PlaylistActionBar {
        tracks: screen.page.tracks
    }

    function _openMenu(opener, row) {
        const remove = screen.playlist.isOwner ? () => screen.page.removeTrack(row) : null
        TrackMenuActions.showTrackMenu(opener, screen.page.artistsAt(row), screen.page.trackAt(row),
                                       screen.page.isFavoriteAt(row), undefined,
                                       () => screen.page.reload(), remove)
    }

    color: CvThemeContext.palette.background

    SkeletonDetailPage {
        anchors.fill: parent
        visible: screen.page.view === UserPlaylistPageState.Skeleton
    }
    CvAppBarPage {
        anchors.fill: parent
        visible: screen.page.view === UserPlaylistPageState.Failure

        CvEmptyState {
            objectName: "userPlaylistFailure"
            anchors.fill: parent
            icon: "cloud_off"
            title: screen.page.errorText
            action: () => screen.page.reload()
        }
    }
    Flickable {
        id: scroll
        objectName: "userPlaylistBody"
        anchors.fill: parent
        visible: screen.page.view === UserPlaylistPageState.Loaded
        contentWidth: width
        contentHeight: Math.max(content.height, height + 1)
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: content
            width: scroll.width
            spacing: 16

            DetailHeader {
                objectName: "userPlaylistHeader"
                width: parent.width
                flickable: scroll
                label: screen.page.kicker
                title: screen.playlist.title
                cover: screen.playlist.cover
                subtitle: screen.playlist.owner.name
                description: screen.playlist.desc
                facts: screen.page.facts(screen._numbers.cvDate(screen.playlist.createdJalali, screen.playlist.created))
                coverView: PlaylistCover {
                    covers: screen.playlist.covers
                    fallbackCover: screen.playlist.cover
                    size: 172
                    radius: 10
                }
                actions: screen.playlist.isOwner ? [screen._reorderToggle, screen._playlistMore] : []
                actionBar: screen.desktop && screen.showsPlayBar ? screen._headerBar : null
            }
            Rectangle {
                id: ownerChip
                objectName: "userPlaylistOwner"
                anchors.left: parent.left
                anchors.leftMargin: 16
                visible: screen.page.ownerLink !== ""
                width: ownerRow.implicitWidth + 24
                height: 34
                radius: 17
                color: "transparent"
                border.width: 1
                border.color: Qt.alpha(CvThemeContext.palette.border, 0.7)

                Row {
                    id: ownerRow
                    anchors.centerIn: parent
                    spacing: 6

                    CvIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "person"
                        size: 18
                        color: CvThemeContext.palette.text
                    }
                    Text {
                        objectName: "userPlaylistOwnerText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: screen.page.ownerLink
                        textFormat: Text.PlainText
                        font: CvThemeContext.textTheme.labelLarge.font
                        color: CvThemeContext.palette.text
                    }
                }
                CvTapArea {
                    anchors.fill: parent
                    radius: ownerChip.radius
                    onTapped: Router.push(screen.page.ownerLocation)
                }
            }
            PlaylistActionBar {
                objectName: "userPlaylistPlayBar"
                x: 16
                width: parent.width - 32
                visible: !screen.desktop && screen.showsPlayBar
                tracks: screen.page.tracks
            }
            PlaylistTrackList {
                width: parent.width
                visible: screen.page.hasTracks && !screen.page.reordering
                tracks: screen.page.tracks
                desktop: screen.desktop
                moreTooltip: screen.moreTooltip
                changedAction: () => screen.page.reload()
                onMenuRequested: (opener, row) => screen._openMenu(opener, row)
            }
            ReorderList {
                width: parent.width
                visible: screen.page.reordering && screen.page.hasTracks
                page: screen.page
                flickable: scroll
            }
            CvEmptyState {
                objectName: "userPlaylistEmpty"
                width: parent.width
                height: 240
                visible: !screen.page.hasTracks
                icon: "queue_music"
                title: screen.emptyTitle
                subtitle: screen.emptySubtitle
            }
            Item {
                width: 1
                height: 16
            }
        }
    }
}
