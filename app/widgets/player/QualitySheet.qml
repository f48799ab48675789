pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The stream quality of playback for the current track: automatic choice and each quality the
// track offers, with the preferred one selected (not the one playing). A choice is stored and
// reloads the track at the same position; the sheet closes without waiting for it.
CvBottomSheet {
    id: sheet
    objectName: "qualitySheet"

    // The current Track.
    property var track: null

    readonly property ShownQuality _shown: ShownQuality {}
    readonly property var _controller: _shown.preferredHolder.controller
    readonly property var _available: sheet.track ? sheet.track.availableQualities : []
    readonly property var _offered: PlaybackQualities.offered(sheet._available)
    readonly property string _preferredKey: sheet._shown.preferredKey
    readonly property bool _missing: _preferredKey !== "" && _available.indexOf(_preferredKey) < 0
    readonly property string notice: {
        if (!_missing)
            return ""
        const preferred = PlaybackQualities.label(_preferredKey)
        if (_shown.playingKey === "")
            return preferred + PlayerTexts.qualityMissing
        return preferred + PlayerTexts.qualityMissingPlaying + PlaybackQualities.label(_shown.playingKey)
                + PlayerTexts.qualityPlaying
    }

    function choose(key) {
        sheet._controller.set(key)
        sheet.close()
    }

    Text {
        objectName: "qualitySheetTitle"
        width: parent ? parent.width : 0
        leftPadding: 20
        rightPadding: 20
        bottomPadding: 8
        text: PlayerTexts.quality
        textFormat: Text.PlainText
        font: CvThemeContext.textTheme.titleMedium.font
        color: CvThemeContext.palette.text
    }
    Row {
        objectName: "qualityNotice"
        visible: sheet.notice !== ""
        width: parent ? parent.width : 0
        leftPadding: 20
        rightPadding: 20
        bottomPadding: 8
        spacing: 8
        CvIcon {
            name: "info"
            size: 16
            color: CvThemeContext.palette.textMuted
        }
        Text {
            objectName: "qualityNoticeText"
            width: parent.width - 40 - 16 - 8
            text: sheet.notice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12.5 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
    }
    QualityOption {
        key: ""
        title: PlayerTexts.automatic
        subtitle: PlayerTexts.automaticHint
        selected: sheet._preferredKey === ""
        onChosen: sheet.choose("")
    }
    Repeater {
        model: sheet._offered
        QualityOption {
            required property string modelData
            key: modelData
            title: PlaybackQualities.label(modelData)
            selected: sheet._preferredKey === modelData
            onChosen: sheet.choose(modelData)
        }
    }
    Item {
        width: 1
        height: 12
    }
}
