pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The play queue as compact rows, the playing one marked with the accent title and the bars; a
// tap skips to the entry.
Item {
    id: list
    objectName: "playerQueueList"

    readonly property Holder _state: Holder { provider: "playbackStateProvider" }
    readonly property bool playing: list._state.value ? list._state.value.playing : false

    PlayerQueueModel { id: queue }

    Text {
        objectName: "playerQueueEmpty"
        visible: rows.count === 0
        anchors.centerIn: parent
        text: PlayerTexts.emptyQueue
        font: CvThemeContext.textTheme.bodySmall.font
        color: CvThemeContext.palette.textMuted
    }

    ListView {
        id: rows
        objectName: "playerQueueRows"
        anchors.fill: parent
        visible: rows.count > 0
        clip: true
        model: queue
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: 16
        ScrollBar.vertical: ScrollBar {}

        delegate: Rectangle {
            id: row
            objectName: "playerQueueRow"

            required property int index
            required property string title
            required property string artist
            required property string cover
            required property bool current

            width: ListView.view.width
            height: 56
            color: row.current ? Qt.alpha(CvThemeContext.palette.accent, 0.12) : "transparent"

            CvTapArea {
                anchors.fill: parent
                onTapped: PlayActions.skipToQueueItem(row.index)
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12

                CvImage {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 8
                    source: row.cover
                }
                QueueEntryText {
                    Layout.fillWidth: true
                    title: row.title
                    artist: row.artist
                    current: row.current
                }
                NowPlayingBars {
                    objectName: "playerQueueBars"
                    visible: row.current
                    barsHeight: 16
                    animating: list.playing
                }
            }
        }
    }
}
