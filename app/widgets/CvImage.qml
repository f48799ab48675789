import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A picture of an http or https address (through the disk cache, fading in) or of a file the
// client wrote itself, clipped to its corner radius; a shimmer while it loads and the placeholder
// when there is nothing to show. A source of any other kind shows the placeholder. Flat and
// without a layer, so that a grid of them stays cheap and draws under every renderer.
Item {
    id: image
    objectName: "cvImage"

    property string source
    property real radius: 0
    property bool circle: false
    property string placeholderIcon: "music_note"
    // The corners the radius rounds (WebPicture's Corner flags): all, unless the picture is part of a mosaic.
    property int roundedCorners: WebPicture.AllCorners

    readonly property real cornerRadius: circle ? 999 : radius
    readonly property url networkUrl: ImageSources.networkUrl(source)
    readonly property bool isNetwork: ImageSources.isNetwork(source)
    // "placeholder", "network" or "local": how the source is shown.
    readonly property string kind: source === "" ? "placeholder" : isNetwork ? "network" : ClientFiles.isClientFile(source) ? "local" : "placeholder"
    readonly property real _shownRadius: Math.min(cornerRadius, width / 2, height / 2)

    // Offline, gone from the server or unreadable: the placeholder stands in for the picture;
    // while a network picture loads, a shimmer. Made only while needed, since most pictures show
    // neither once loaded.
    readonly property bool _showsPlaceholder: kind === "placeholder" || picture.status === WebPicture.Error
    readonly property bool _showsShimmer: isNetwork && picture.status === WebPicture.Loading

    WebPicture {
        id: picture
        objectName: "cvImagePicture"
        anchors.fill: parent
        source: image.kind === "network" ? image.networkUrl : image.kind === "local" ? ClientFiles.fileUrl(image.source) : ""
        fillMode: WebPicture.Cover
        // A local picture (localImage) keeps the last one until the next has decoded.
        keepsLastPicture: image.kind === "local"
        radius: image._shownRadius
        roundedCorners: image.roundedCorners
        onStatusChanged: {
            if (status === WebPicture.Ready && image.isNetwork)
                fadeIn.restart();
        }
    }
    NumberAnimation {
        id: fadeIn
        target: picture
        property: "opacity"
        from: 0
        to: 1
        duration: 180
    }
    Loader {
        anchors.fill: parent
        active: image._showsPlaceholder || image._showsShimmer
        sourceComponent: image._showsPlaceholder ? placeholder : shimmer
    }
    Component {
        id: placeholder
        ImagePlaceholder {
            // A rectangle rounds all its corners or none.
            radius: image.roundedCorners === WebPicture.AllCorners ? image._shownRadius : 0 // qmllint disable unqualified
            icon: image.placeholderIcon // qmllint disable unqualified
        }
    }
    Component {
        id: shimmer
        CvShimmerBox {
            radius: image._shownRadius // qmllint disable unqualified
        }
    }
}
