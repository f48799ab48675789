import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The narrow player's title, singer and quick actions, centred.
Column {
    id: info
    objectName: "narrowTrackInfo"

    // The current Track.
    property var track

    topPadding: 24
    leftPadding: 24
    rightPadding: 24
    bottomPadding: 16

    Text {
        objectName: "playerTitle"
        width: info.width - 48
        text: info.track.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        font: CvThemeContext.textTheme.headlineSmall.font
        color: CvThemeContext.palette.text
    }
    Item {
        width: 1
        height: 4
        visible: info.track.singer !== ""
    }
    ArtistNameText {
        objectName: "playerSinger"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, info.width - 48)
        visible: info.track.singer !== ""
        text: info.track.singer
        artists: info.track.artists
        color: CvThemeContext.palette.textMuted
    }
    Item {
        width: 1
        height: 16
    }
    QuickRow {
        anchors.horizontalCenter: parent.horizontalCenter
        track: info.track
    }
}
