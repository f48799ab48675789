import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The narrow full player's row under the title: for a catalog track the download button (while
// downloads are offered) and the heart, around the pill of the quality playing or preferred; a
// file of this computer has the pill alone. The pill opens the quality sheet.
Row {
    id: row
    objectName: "quickRow"

    // The current Track.
    property var track: null

    readonly property bool _catalog: track !== null && track.postId > 0
    readonly property ShownQuality _shown: ShownQuality {}
    readonly property Holder _downloadVisible: Holder { provider: "downloadButtonVisibleProvider" }

    spacing: 12

    PlayerIconButton {
        objectName: "quickRowDownload"
        anchors.verticalCenter: parent.verticalCenter
        visible: row._catalog && row._downloadVisible.value === true
        glyph: "download"
        iconSize: 22
        color: CvThemeContext.palette.textMuted
        tooltip: PlayerTexts.downloadTrack
        onTapped: DownloadActions.downloadPlaying(row, row.track)
    }
    Rectangle {
        objectName: "qualityPill"
        anchors.verticalCenter: parent.verticalCenter
        width: pillLabel.implicitWidth + 24
        height: pillLabel.implicitHeight + 10
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.14)
        Text {
            id: pillLabel
            objectName: "qualityPillLabel"
            anchors.centerIn: parent
            text: row._shown.label !== "" ? row._shown.label : PlayerTexts.automatic
            textFormat: Text.PlainText
            font.family: "Poppins"
            font.weight: Font.DemiBold
            font.pixelSize: 12 * CvTextScale.factor
            color: CvThemeContext.palette.text
        }
        CvTapArea {
            anchors.fill: parent
            onTapped: PlayerSheets.showQualitySheet(row, row.track)
        }
    }
    FavoriteButton {
        objectName: "quickRowFavorite"
        anchors.verticalCenter: parent.verticalCenter
        visible: row._catalog
        size: 22
        postId: row.track ? row.track.postId : 0
        trackIndex: row.track ? row.track.trackIndex : 0
        isFav: row.track ? row.track.isFav : false
    }
}
