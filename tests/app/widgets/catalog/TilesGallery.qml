import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The catalog's tiles and rows once each, for the pictures of the render test.
Rectangle {
    id: gallery

    // The address of picture n of the service.
    property string artUrl
    function art(name: string): string { return gallery.artUrl === "" ? "" : gallery.artUrl + name + ".png" }

    color: CvThemeContext.palette.background
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Column {
        anchors.fill: parent
        anchors.topMargin: 16
        spacing: 12

        Row {
            x: 16
            spacing: 16
            CvCircleBack {}
            NowPlayingBars { anchors.verticalCenter: parent.verticalCenter; animating: false }
            NowPlayingBars {
                anchors.verticalCenter: parent.verticalCenter
                barsHeight: 28
                barWidth: 6
                gap: 4
                animating: false
                gradient: CvThemeContext.palette.brandGradient
            }
            PlaylistCover { size: 52; radius: 8; covers: [gallery.art("cover-1")] }
            PlaylistCover { size: 52; radius: 8; covers: [gallery.art("cover-1"), gallery.art("cover-2")] }
            PlaylistCover { size: 52; radius: 8; covers: [gallery.art("cover-1"), "", gallery.art("cover-2"), gallery.art("cover-3")] }
            PlaylistCover {
                size: 52
                radius: 8
                covers: [gallery.art("cover-1"), gallery.art("cover-2"), gallery.art("cover-3"), gallery.art("cover-4"), gallery.art("cover-5")]
            }
            PlaylistCover { size: 52; radius: 8; covers: [""] }
        }

        TrackRow {
            width: parent.width
            index: 1
            title: "آهنگ‌های لایک‌شده در یک عنوان بلند که باید بریده شود"
            subtitle: "خواننده‌ای با نامی بلند"
            cover: gallery.art("cover-6")
            divider: true
            trailing: Row {
                spacing: 0
                CvIcon { name: "favorite_border"; size: 18; width: 34; height: 34; color: CvThemeContext.palette.textMuted }
                CvIcon { name: "more_vert"; size: 18; width: 34; height: 34; color: CvThemeContext.palette.textMuted }
            }
        }
        TrackRow {
            width: parent.width
            index: 2
            nowPlaying: true
            title: "در حال پخش"
            subtitle: "خواننده"
            cover: gallery.art("cover-7")
            divider: true
        }
        TrackRow {
            width: parent.width
            index: 12
            title: "بی‌منبع، قفل"
            subtitle: ""
            cover: ""
            disabled: true
        }
        TrackRow {
            width: parent.width
            title: "پلی‌لیست من"
            subtitle: "۱۲ آهنگ"
            leading: PlaylistCover {
                size: 52
                radius: 8
                covers: [gallery.art("cover-8"), gallery.art("cover-9"), gallery.art("cover-10")]
            }
        }

        StaticGrid {
            width: parent.width
            count: 7
            targetWidth: 190
            aspect: 0.72
            cellHeight: (w) => CvCardSize.postCellHeight(w)
            delegate: PostCardTile {
                required property int index
                card: ({
                    title: index % 2 ? "آلبومی با عنوانی بلند که روی دو خط می‌شکند و بریده می‌شود" : "تک‌آهنگ",
                    subtitle: index === 3 ? "" : "خواننده",
                    cover: gallery.art("cover-" + (20 + index)),
                    trackCount: [1, 12, 0, 3, 1, 24, 2][index]
                })
            }
        }

        CvLtrRow {
            x: 16
            Row {
                spacing: 12
                ArtistTile { artist: ({ name: "هنرمند", image: gallery.art("artist-101"), postCount: 34 }) }
                ArtistTile { artist: ({ name: "هنرمندی با نامی بلند و طولانی", image: gallery.art("artist-102"), postCount: 0 }) }
                ArtistTile { artist: ({ name: "بی‌تصویر", image: "", postCount: 5 }) }
            }
        }

        PostDesktopScope {
            width: parent.width
            Column {
                width: parent.width
                PostDesktopTrackRow {
                    width: parent.width
                    number: 1
                    title: "آهنگ نخست"
                    singer: "خواننده"
                    cover: gallery.art("cover-30")
                    durationSeconds: 215
                }
                PostDesktopTrackRow {
                    width: parent.width
                    number: 2
                    nowPlaying: true
                    title: "در حال پخش"
                    singer: "خواننده"
                    cover: gallery.art("cover-31")
                    durationSeconds: 0
                    disabled: true
                }
            }
        }

        CvEmptyState {
            width: parent.width
            icon: "wifi_off"
            title: "اتصال برقرار نشد"
            subtitle: "دوباره امتحان کنید"
            action: () => {}
        }
    }
}
