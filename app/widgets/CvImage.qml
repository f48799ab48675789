import QtQuick
import Qt5Compat.GraphicalEffects
import Lirafon.Core
import Lirafon.Widgets

// A picture of an http or https address (through the disk cache, fading in) or of a file the
// client wrote itself, clipped to its corner radius; a shimmer while it loads and the placeholder
// when there is nothing to show. A source of any other kind shows the placeholder.
Item {
    id: image
    objectName: "cvImage"

    property string source
    property real radius: 0
    property bool circle: false
    property string placeholderIcon: "music_note"

    readonly property real cornerRadius: circle ? 999 : radius
    readonly property url networkUrl: ImageSources.networkUrl(source)
    readonly property bool isNetwork: ImageSources.isNetwork(source)
    // "placeholder", "network" or "local": how the source is shown.
    readonly property string kind: source === "" ? "placeholder" : isNetwork ? "network" : ClientFiles.isClientFile(source) ? "local" : "placeholder"

    // Qt 6.4's Loader cannot make a component bound to its file, so the components of this file
    // reach its items as unbound components do, which qmllint does not follow.
    Component {
        id: placeholder
        ImagePlaceholder { icon: image.placeholderIcon } // qmllint disable unqualified
    }

    Item {
        id: content
        anchors.fill: parent
        layer.enabled: image.cornerRadius > 0
        // qmllint disable unqualified
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: content.width
                height: content.height
                radius: Math.min(image.cornerRadius, width / 2, height / 2)
            }
        }
        // qmllint enable unqualified

        Loader {
            anchors.fill: parent
            active: image.kind === "placeholder"
            sourceComponent: placeholder
        }

        WebPicture {
            id: network
            objectName: "cvImageNetwork"
            anchors.fill: parent
            source: image.networkUrl
            fillMode: WebPicture.Cover
            opacity: status === WebPicture.Ready ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 180 } }
        }
        CvShimmerBox {
            anchors.fill: parent
            radius: 10
            visible: image.isNetwork && network.status === WebPicture.Loading
        }
        // Offline, or gone from the server: the placeholder stands in for the picture.
        Loader {
            anchors.fill: parent
            active: image.isNetwork && network.status === WebPicture.Error
            sourceComponent: placeholder
        }

        Loader {
            anchors.fill: parent
            active: image.kind === "local"
            // qmllint disable unqualified
            sourceComponent: LocalImage {
                path: image.source
                fallback: placeholder
            }
            // qmllint enable unqualified
        }
    }
}
