import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The playing track's lyric, for the desktop side panel and the desktop player: a following list
// under a sync switch for a synced lyric, the text for a plain one, and a note without lyric. It
// follows track changes by itself.
Item {
    id: view
    objectName: "playerLyricView"

    readonly property Holder _lyric: Holder { provider: "currentLyricProvider" }
    readonly property string lyric: view._lyric.text
    readonly property bool blank: lyricLines.empty

    Text {
        objectName: "playerLyricEmpty"
        visible: view.blank
        anchors.centerIn: parent
        width: parent.width - 32
        text: PlayerTexts.noLyric
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: CvThemeContext.textTheme.bodySmall.font
        color: CvThemeContext.palette.textMuted
    }

    ColumnLayout {
        visible: !view.blank
        anchors.fill: parent
        spacing: 0

        RowLayout {
            visible: lyricLines.synced
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 4

            Item { Layout.fillWidth: true }
            Text {
                text: PlayerTexts.sync
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
            CvSwitch {
                id: syncSwitch
                objectName: "playerLyricSync"
                checked: true
            }
        }
        SyncedLyricsView {
            id: lyricLines
            objectName: "playerLyricLines"
            Layout.fillWidth: true
            Layout.fillHeight: true
            lrc: view.lyric
            syncEnabled: syncSwitch.checked
            follow: true
        }
    }
}
