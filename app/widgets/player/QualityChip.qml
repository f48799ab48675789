import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The desktop full player's quality: the short label of the quality playing or preferred
// ("320"), or "AUTO"; a tap opens the quality sheet for the track.
Rectangle {
    id: chip
    objectName: "qualityChip"

    // The current Track.
    property var track: null

    readonly property ShownQuality _shown: ShownQuality {}
    readonly property string text: _shown.shortLabel !== "" ? _shown.shortLabel : PlayerTexts.automaticLatin

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 10
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: CvThemeContext.palette.border

    Text {
        id: label
        objectName: "qualityChipLabel"
        anchors.centerIn: parent
        text: chip.text
        textFormat: Text.PlainText
        font.family: "Poppins"
        font.bold: true
        font.pixelSize: 11
        color: CvThemeContext.palette.secondary
    }
    CvTapArea {
        radius: chip.radius
        anchors.fill: parent
        onTapped: PlayerSheets.showQualitySheet(chip, chip.track)
    }
}
