import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The desktop player's middle column: the cover taking the free height, the title, the singer and
// the quick row.
ColumnLayout {
    id: stage
    objectName: "centerStage"

    // The current Track.
    property var track

    spacing: 0

    CoverStage {
        Layout.fillWidth: true
        Layout.fillHeight: true
        cover: stage.track.cover
        desktop: true
    }
    Text {
        objectName: "playerTitle"
        Layout.fillWidth: true
        Layout.topMargin: 16
        text: stage.track.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        font.family: CvThemeContext.textTheme.headlineSmall.font.family
        font.pixelSize: CvThemeContext.textTheme.headlineSmall.font.pixelSize
        font.bold: true
        color: CvThemeContext.palette.text
    }
    ArtistNameText {
        objectName: "playerSinger"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: stage.width
        Layout.topMargin: 4
        visible: stage.track.singer !== ""
        text: stage.track.singer
        artists: stage.track.artists
        font: CvThemeContext.textTheme.bodyLarge.font
        color: CvThemeContext.palette.textMuted
    }
    DesktopQuickRow {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 16
        track: stage.track
    }
}
