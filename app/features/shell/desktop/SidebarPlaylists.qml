pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// The signed-in user's own playlists in the sidebar, under a header with an add button. The rows
// scroll with the sidebar's area.
Column {
    id: section
    objectName: "sidebarPlaylists"

    readonly property string title: "پلی‌لیست‌های من"

    // While the list has no value (loading or failed) it counts as empty: the header stands alone.
    HolderModel {
        id: playlists
        provider: "myPlaylistsProvider"
    }

    spacing: 4

    Item {
        width: section.width
        height: 40

        Text {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 14
            text: section.title
            color: CvThemeContext.palette.textMuted
            font.pixelSize: 13 * CvTextScale.factor
            font.weight: Font.Bold
        }
        Rectangle {
            objectName: "sidebarAddPlaylist"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 8
            width: 26
            height: 26
            radius: 13
            color: CvThemeContext.palette.surface

            CvIcon {
                anchors.centerIn: parent
                name: "add"
                size: 15
                color: CvThemeContext.palette.text
            }
            CvTapArea {
                radius: width / 2
                anchors.fill: parent
                onTapped: LibrarySheets.showCreatePlaylistSheet(section)
            }
        }
    }

    Repeater {
        model: playlists.model

        delegate: Item {
            id: row
            required property int index
            required property var record
            objectName: "sidebarPlaylist" + index
            width: section.width
            height: 48

            PlaylistCover {
                id: cover
                objectName: "sidebarPlaylistCover"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 14
                size: 34
                radius: 6
                covers: row.record.covers
                fallbackCover: row.record.cover
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: cover.right
                anchors.leftMargin: 11
                anchors.right: parent.right
                anchors.rightMargin: 8

                Text {
                    width: parent.width
                    text: row.record.title
                    textFormat: Text.PlainText
                    color: CvThemeContext.palette.text
                    font.pixelSize: 13.5 * CvTextScale.factor
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    width: parent.width
                    text: row.record.trackCount + " ترک"
                    color: CvThemeContext.palette.textMuted
                    font.pixelSize: 11 * CvTextScale.factor
                }
            }
            CvTapArea {
                radius: 8
                anchors.fill: parent
                onTapped: Router.push(Locations.userPlaylist(row.record.id))
            }
        }
    }
}
