pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The listener's playlists as a row of mosaic covers over the title and the line "owner · n ترک";
// a tap opens the playlist's link. No playlists draw nothing.
Item {
    id: playlists
    objectName: "userPlaylistRow"

    // The section's UserPlaylistCard records.
    property var cards
    property int count: 0

    readonly property string trackWord: " ترک"
    readonly property real _rowHeight: CvCardSize.postRow(Breakpoints.isDesktopShell(Window.width))

    implicitHeight: count > 0 ? _rowHeight : 0

    HScroll {
        width: playlists.width
        visible: playlists.count > 0
        rowHeight: playlists._rowHeight
        model: playlists.cards
        delegate: Item {
            id: cell
            objectName: "userPlaylistCell"
            required property var record
            width: 148
            height: playlists._rowHeight
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            PlaylistCover {
                size: 148
                radius: 10
                covers: cell.record.covers
                fallbackCover: cell.record.cover
            }
            Column {
                y: 148 + 8
                width: cell.width
                height: CvCardSize.postTextBlock()

                Text {
                    width: parent.width
                    text: cell.record.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    font: CvThemeContext.textTheme.titleSmall.font
                    color: CvThemeContext.textTheme.titleSmall.color
                }
                Text {
                    objectName: "userPlaylistLine"
                    width: parent.width
                    text: cell.record.owner.name + " · " + cell.record.trackCount + playlists.trackWord
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                    font: CvThemeContext.textTheme.bodySmall.font
                    color: CvThemeContext.palette.textMuted
                }
            }
            CvTapArea {
                radius: 10
                anchors.fill: parent
                onTapped: Deeplink.open(cell.record.deeplink)
            }
        }
    }
}
