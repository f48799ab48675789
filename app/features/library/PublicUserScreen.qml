pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Library

// Another user as the service shows them to others (/u/<id>): a spinner while it loads; a failure
// under a bare app bar, with a retry; or one scroll view that always drags: a pinned bar with the
// name, the header card (the name's first character in a circle, the name, the id, the counts and,
// with a link to share, the share button), then their public playlists and the artists they
// follow, or a note that there is nothing to show.
Rectangle {
    id: screen
    objectName: "publicUserScreen"

    property double userId: 0

    readonly property PublicUserPageState page: PublicUserPageState { userId: screen.userId }
    readonly property bool desktop: Breakpoints.isDesktopShell(screen.Window.width)
    readonly property publicUser user: screen.page.user

    readonly property string nothingYet: "هنوز چیزی برای نمایش ندارد"
    readonly property string playlistsTitle: "پلی‌لیست‌های عمومی"
    readonly property string artistsTitle: "هنرمندان دنبال‌شده"
    readonly property string shareTooltip: "اشتراک‌گذاری"

    color: CvThemeContext.palette.background

    CvSpinner {
        objectName: "publicUserLoading"
        anchors.centerIn: parent
        width: 32
        height: 32
        color: CvThemeContext.palette.accent
        visible: screen.page.view === PublicUserPageState.Loading
    }
    CvAppBarPage {
        anchors.fill: parent
        visible: screen.page.view === PublicUserPageState.Failure

        CvEmptyState {
            objectName: "publicUserFailure"
            anchors.fill: parent
            icon: "person_off"
            title: screen.page.failureTitle
            subtitle: screen.page.failureSubtitle
            action: () => screen.page.reload()
        }
    }
    Item {
        objectName: "publicUserBody"
        anchors.fill: parent
        visible: screen.page.view === PublicUserPageState.Loaded

        Item {
            id: titleBar
            width: parent.width
            height: 56
            z: 1

            CvBackButton {
                id: back
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 12
                visible: !screen.desktop
            }
            Text {
                objectName: "publicUserTitle"
                anchors.verticalCenter: parent.verticalCenter
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.max(0, parent.width - 2 * (back.width + 24))
                text: screen.user.name
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.family: CvThemeContext.textTheme.titleLarge.font.family
                font.pixelSize: 16
                font.weight: Font.Bold
                color: CvThemeContext.palette.text
            }
        }
        Flickable {
            id: scroll
            anchors.fill: parent
            anchors.topMargin: titleBar.height
            contentWidth: width
            contentHeight: Math.max(content.height, height + 1)
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds
            clip: true

            Column {
                id: content
                width: scroll.width
                topPadding: 8
                spacing: 16

                Rectangle {
                    objectName: "publicUserHeader"
                    x: 16
                    width: parent.width - 32
                    height: Math.max(circle.height, headerRow.height) + 32
                    radius: 10
                    color: CvThemeContext.palette.panel

                    Item {
                        id: circle
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: 72
                        height: 72

                        CvGradientFill {
                            anchors.fill: parent
                            radius: 36
                        }
                        Text {
                            objectName: "publicUserInitial"
                            anchors.centerIn: parent
                            text: screen.page.initial
                            textFormat: Text.PlainText
                            color: "white"
                            font.family: CvThemeContext.textTheme.headlineMedium.font.family
                            font.pixelSize: CvThemeContext.textTheme.headlineMedium.font.pixelSize
                            font.weight: Font.Bold
                        }
                    }
                    Column {
                        id: headerRow
                        anchors.left: circle.right
                        anchors.leftMargin: 16
                        anchors.right: share.visible ? share.left : parent.right
                        anchors.rightMargin: share.visible ? 4 : 16
                        anchors.verticalCenter: parent.verticalCenter

                        Text {
                            objectName: "publicUserName"
                            width: parent.width
                            text: screen.user.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: CvThemeContext.textTheme.titleLarge.font.family
                            font.pixelSize: CvThemeContext.textTheme.titleLarge.font.pixelSize
                            font.weight: Font.Bold
                            color: CvThemeContext.palette.text
                        }
                        // At the start of the line as the texts around it: the row turns mirroring
                        // off for itself, so its right is this right-to-left page's start.
                        CvLtrRow {
                            anchors.right: parent.right
                            Text {
                                objectName: "publicUserHandle"
                                text: screen.page.handle
                                textFormat: Text.PlainText
                                font: CvThemeContext.textTheme.bodyMedium.font
                                color: CvThemeContext.palette.textMuted
                            }
                        }
                        Item {
                            width: 1
                            height: 8
                        }
                        Text {
                            objectName: "publicUserCounts"
                            width: parent.width
                            text: screen.page.counts
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: CvThemeContext.textTheme.bodySmall.font
                            color: CvThemeContext.palette.textMuted
                        }
                    }
                    MoreButton {
                        id: share
                        objectName: "publicUserShare"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        visible: screen.user.shareUrl !== ""
                        glyph: "share"
                        tooltip: screen.shareTooltip
                        color: CvThemeContext.palette.text
                        onTapped: TrackMenuActions.shareTrack(share, screen.user.name, screen.user.shareUrl, 0, "")
                    }
                }
                CvEmptyState {
                    objectName: "publicUserNothing"
                    width: parent.width
                    height: Math.max(240, scroll.height - y)
                    visible: !screen.page.hasPlaylists && !screen.page.hasArtists
                    icon: "queue_music"
                    title: screen.nothingYet
                }
                Column {
                    objectName: "publicUserPlaylists"
                    width: parent.width
                    visible: screen.page.hasPlaylists
                    spacing: 8

                    SectionHeader {
                        width: parent.width
                        title: screen.playlistsTitle
                        ltr: false
                    }
                    HScroll {
                        id: playlistRow
                        readonly property real cardWidth: CvCardSize.postFor(screen.desktop)

                        width: parent.width
                        rowHeight: playlistRow.cardWidth + 8 + CvCardSize.postTextBlock()
                        model: screen.page.playlists
                        delegate: Item {
                            id: card
                            required property userPlaylist record

                            objectName: "publicUserPlaylist"
                            width: playlistRow.cardWidth
                            height: playlistRow.rowHeight

                            PlaylistCover {
                                id: cardCover
                                covers: card.record.covers
                                fallbackCover: card.record.cover
                                size: playlistRow.cardWidth
                                radius: 10
                            }
                            Column {
                                y: cardCover.height + 8
                                width: card.width
                                height: CvCardSize.postTextBlock()
                                LayoutMirroring.enabled: true

                                Text {
                                    objectName: "publicUserPlaylistTitle"
                                    width: parent.width
                                    text: card.record.title
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignRight
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font: CvThemeContext.textTheme.bodyMedium.font
                                    color: CvThemeContext.palette.text
                                }
                                Text {
                                    width: parent.width
                                    text: screen.page.trackCountOf(card.record)
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignRight
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    font: CvThemeContext.textTheme.bodySmall.font
                                    color: CvThemeContext.palette.textMuted
                                }
                            }
                            CvTapArea {
                                anchors.fill: parent
                                radius: 10
                                onTapped: Router.push(Locations.userPlaylist(card.record.id))
                            }
                        }
                    }
                }
                Column {
                    objectName: "publicUserArtists"
                    width: parent.width
                    visible: screen.page.hasArtists
                    spacing: 8

                    SectionHeader {
                        width: parent.width
                        title: screen.artistsTitle
                        ltr: false
                    }
                    ArtistScrollRow {
                        width: parent.width
                        model: screen.page.artists
                        onArtistTapped: artist => Deeplink.open(artist.deeplink)
                    }
                }
                Item {
                    width: 1
                    height: 16
                }
            }
        }
    }
}
