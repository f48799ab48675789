import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// A track's lyric in a tall sheet under its title, on the playing cover's deep colour. The lyric
// follows the playing position when `follow` says it is the playing track's; then a sync switch
// turns the following list into plain text and back. The sheet keeps the lyric it was opened
// with, so once another track starts it shows that lyric as plain text, which would otherwise
// highlight and seek the new track by the old lines.
PlayerSheetFrame {
    id: sheet
    objectName: "lyricSheet"

    property string lrc
    property string title
    property bool follow: true

    readonly property bool following: sheet.follow && !sheet._trackChanged
    readonly property Holder _playing: Holder { provider: "playingKeyProvider" }
    property var _openedFor
    property bool _trackChanged: false

    function _notePlaying() {
        if (sheet._playing.loading)
            return
        if (sheet._openedFor === undefined)
            sheet._openedFor = sheet._playing.value
        else if (sheet._playing.value !== sheet._openedFor)
            sheet._trackChanged = true
    }

    openShare: 0.75
    maxShare: 0.95

    Connections {
        target: sheet._playing
        function onStateChanged() { sheet._notePlaying() }
    }
    Component.onCompleted: sheet._notePlaying()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 4
            Layout.bottomMargin: 8
            spacing: 8

            CvIcon {
                name: "lyrics"
                size: 20
                color: CvThemeContext.palette.textMuted
            }
            Text {
                objectName: "lyricSheetTitle"
                Layout.fillWidth: true
                text: sheet.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: CvThemeContext.textTheme.titleMedium.font
                color: CvThemeContext.palette.text
            }
            Text {
                visible: syncSwitch.visible
                text: PlayerTexts.sync
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
            CvSwitch {
                id: syncSwitch
                objectName: "lyricSheetSync"
                visible: sheet.following && lyricLines.synced
                checked: true
            }
        }
        SyncedLyricsView {
            id: lyricLines
            objectName: "lyricSheetLyrics"
            Layout.fillWidth: true
            Layout.fillHeight: true
            lrc: sheet.lrc
            syncEnabled: syncSwitch.checked
            follow: sheet.following
        }
    }
}
