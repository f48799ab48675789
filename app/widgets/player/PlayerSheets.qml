pragma Singleton
import QtQuick
import QtQuick.Controls
import Lirafon.Core
import Lirafon.Widgets

// The openers of the player's sheets. Each takes the calling item (whose window holds the sheet)
// and returns at once.
QtObject {
    readonly property Component _qualitySheet: Component { QualitySheet {} }
    readonly property Component _sleepTimerSheet: Component { SleepTimerSheet {} }
    readonly property Component _audioEffectsSheet: Component { AudioEffectsSheet {} }
    readonly property Component _playerMenu: Component { PlayerMenu {} }

    // A track's lyric as plain text under its title, in a sheet that may grow past half the
    // window. `follow` is kept for the synced view that will follow the playing position.
    readonly property Component _lyricSheet: Component {
        CvBottomSheet {
            id: sheet
            objectName: "lyricSheet"

            property string lyric
            property string title
            property bool follow: true

            Column {
                width: parent ? parent.width : 0
                topPadding: 4
                bottomPadding: 24
                leftPadding: 24
                rightPadding: 24
                spacing: 16

                Text {
                    objectName: "lyricSheetTitle"
                    width: parent.width - 48
                    text: sheet.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font: CvThemeContext.theme.textTheme.titleMedium.font
                    color: CvThemeContext.palette.text
                }
                Text {
                    objectName: "lyricSheetText"
                    width: parent.width - 48
                    text: sheet.lyric
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.6
                    font: CvThemeContext.theme.textTheme.bodyLarge.font
                    color: CvThemeContext.palette.text
                }
            }
        }
    }

    // The lyric as plain text under the title; `follow` (true unless given) tells whether it is the
    // playing track's.
    function showLyricSheet(context, lyric, title, follow) {
        const sheet = _lyricSheet.createObject(context.Overlay.overlay, {
            lyric: lyric,
            title: title,
            follow: follow === undefined ? true : follow
        })
        sheet.open()
    }

    // The stream quality for the track (a Track).
    function showQualitySheet(context, track) {
        _qualitySheet.createObject(context.Overlay.overlay, { track: track }).open()
    }

    function showSleepTimerSheet(context) {
        _sleepTimerSheet.createObject(context.Overlay.overlay).open()
    }

    function showAudioEffectsSheet(context) {
        _audioEffectsSheet.createObject(context.Overlay.overlay).open()
    }

    // The more-options menu of the playing track (a Track); its rows act for `context`.
    function showPlayerMenu(context, track) {
        _playerMenu.createObject(context.Overlay.overlay, { opener: context, track: track }).open()
    }
}
