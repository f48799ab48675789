import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The picture stored with a music file in a 46-pixel box, decoded at the size it is shown; a note
// while it is read, and when the file has no picture or it cannot be read.
Rectangle {
    id: artwork
    objectName: "deviceArtwork"

    required property string path

    readonly property bool showsPicture: picture.status === Image.Ready && picture.implicitWidth > 0

    width: 46
    height: 46
    radius: 8
    color: CvThemeContext.palette.surface

    CvIcon {
        objectName: "deviceArtworkPlaceholder"
        anchors.centerIn: parent
        visible: !artwork.showsPicture
        name: "music_note"
        size: 22
        color: Qt.alpha(CvThemeContext.palette.textMuted, 0.6)
    }
    Image {
        id: picture
        objectName: "deviceArtworkPicture"
        anchors.fill: parent
        visible: artwork.showsPicture
        asynchronous: true
        cache: false
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.round(Screen.devicePixelRatio * 46)
        source: artwork.path === "" ? "" : "image://deviceartwork/" + encodeURIComponent(artwork.path)
    }
}
