import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The bar of the current track at the bottom of narrow and medium windows: the thin progress line
// over a row, left to right whatever the interface direction, of the cover, the title and singer,
// play or pause and next. A tap anywhere else opens the full player. Without a current track the
// bar takes no height. With the cover's colours it takes the cover's tint and white texts.
Rectangle {
    id: bar
    objectName: "miniPlayer"

    // Whether the bar is the lowest item of the window, and so keeps clear of the system's bottom
    // area.
    property bool safeBottom: false

    readonly property Holder _track: Holder { provider: "nowPlayingProvider" }
    readonly property Holder _state: Holder { provider: "playbackStateProvider" }
    readonly property Holder _colors: Holder { provider: "nowPlayingColorsProvider" }

    readonly property var track: _track.value ?? null
    readonly property bool hasTrack: track !== null
    readonly property bool playing: _state.value ? _state.value.playing : false
    readonly property bool busy: _state.value ? _state.value.busy : false
    readonly property var coverColors: _colors.value ?? null
    readonly property color foreground: coverColors ? "white" : CvThemeContext.palette.text
    readonly property real bottomInset: safeBottom ? SystemInsets.bottom : 0

    visible: hasTrack
    implicitHeight: hasTrack ? progress.implicitHeight + row.height + bottomInset : 0
    color: coverColors ? coverColors.base : CvThemeContext.palette.panel

    CvTapArea {
        objectName: "miniPlayerOpen"
        anchors.fill: parent
        onTapped: PlayActions.openPlayer()
    }

    ThinProgressBar {
        id: progress
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: implicitHeight
    }

    RowLayout {
        id: row
        objectName: "miniPlayerRow"
        anchors.top: progress.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        height: 62
        spacing: 0
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        CvImage {
            objectName: "miniPlayerCover"
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            source: bar.track ? bar.track.cover : ""
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            spacing: 2

            Text {
                objectName: "miniPlayerTitle"
                Layout.fillWidth: true
                text: bar.track ? bar.track.title : ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font: CvThemeContext.textTheme.titleSmall.font
                color: bar.foreground
            }
            Text {
                objectName: "miniPlayerSinger"
                Layout.fillWidth: true
                visible: text !== ""
                text: bar.track ? bar.track.singer : ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font: CvThemeContext.textTheme.bodySmall.font
                color: bar.coverColors ? Qt.rgba(1, 1, 1, 0.7) : CvThemeContext.palette.textMuted
            }
        }
        Item {
            objectName: "miniPlayerPlayPause"
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48

            PlayerIconButton {
                objectName: "miniPlayerPlayPauseButton"
                anchors.fill: parent
                visible: !bar.busy
                glyph: bar.playing ? "pause" : "play_arrow"
                iconSize: 30
                color: bar.foreground
                tooltip: bar.playing ? PlayerTexts.pause : PlayerTexts.play
                onTapped: bar.playing ? PlayActions.pause() : PlayActions.play()
            }
            CvSpinner {
                objectName: "miniPlayerSpinner"
                anchors.centerIn: parent
                visible: bar.busy
                width: 20
                height: 20
                strokeWidth: 2.2
                color: CvThemeContext.palette.accent
            }
            // While the track loads the spinner takes the taps, so that they neither act nor open
            // the player.
            MouseArea {
                anchors.fill: parent
                enabled: bar.busy
            }
        }
        PlayerIconButton {
            objectName: "miniPlayerNext"
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            glyph: "skip_next"
            iconSize: 26
            color: bar.foreground
            tooltip: PlayerTexts.next
            onTapped: PlayActions.skipToNext()
        }
    }

    // Messages stand above it.
    Component.onCompleted: CvSnackBar.keepAbove(bar)
}
