pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The stream quality to keep for a setting: the automatic option (none) and each quality from the
// lowest up, the current one selected. A choice is handed to `picked` and closes the sheet; any
// other way out changes nothing. Opened by SettingsSheets.pickQuality.
CvBottomSheet {
    id: sheet
    objectName: "qualityPickerSheet"

    property string heading
    // The current quality's key, "" for automatic choice.
    property string current
    property string autoLabel
    property string autoSubtitle
    // The chosen quality's key, "" for automatic choice.
    signal picked(string key)

    function choose(key: string) {
        sheet.picked(key)
        sheet.close()
    }

    Text {
        objectName: "qualityPickerHeading"
        width: parent ? parent.width : 0
        leftPadding: 20
        rightPadding: 20
        bottomPadding: 8
        text: sheet.heading
        textFormat: Text.PlainText
        font: CvThemeContext.textTheme.titleSmall.font
        color: CvThemeContext.palette.text
    }
    QualityOption {
        key: ""
        title: sheet.autoLabel
        subtitle: sheet.autoSubtitle
        selected: sheet.current === ""
        onChosen: sheet.choose("")
    }
    Repeater {
        model: PlaybackQualities.all()

        QualityOption {
            required property string modelData
            key: modelData
            title: PlaybackQualities.label(modelData)
            selected: sheet.current === modelData
            onChosen: sheet.choose(modelData)
        }
    }
    Item {
        width: 1
        height: 12
    }
}
