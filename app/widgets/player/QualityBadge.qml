import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The desktop player bar's quality: the short label of the quality playing or preferred
// ("320"), or "خودکار"; a tap opens the quality sheet for the track.
Rectangle {
    id: badge
    objectName: "qualityBadge"

    // The current Track.
    property var track: null

    readonly property ShownQuality _shown: ShownQuality {}
    readonly property string text: _shown.shortLabel !== "" ? _shown.shortLabel : PlayerTexts.automatic

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: 6
    color: CvThemeContext.palette.surface
    border.width: 1
    border.color: Qt.alpha(CvThemeContext.palette.border, 0.5)

    Text {
        id: label
        objectName: "qualityBadgeLabel"
        anchors.centerIn: parent
        text: badge.text
        textFormat: Text.PlainText
        font.family: "Poppins"
        font.bold: true
        font.pixelSize: 11
        color: CvThemeContext.palette.secondary
    }
    CvTapArea {
        id: area
        radius: badge.radius
        anchors.fill: parent
        onTapped: PlayerSheets.showQualitySheet(badge, badge.track)
    }
    CvToolTip {
        text: PlayerTexts.quality
        shown: area.containsMouse
    }
}
