import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The picture of a file on this computer (a client file: a download's or a device track's
// cover), sized to the item and cropped to cover it. A new path keeps the last picture until the
// next is decoded, so that the image does not flash empty; a file that is missing, unreadable or
// no picture shows the placeholder.
Item {
    id: image
    objectName: "localImage"

    property string path
    property real radius: 0
    // What shows instead of the picture.
    property Component placeholder: defaultPlaceholder

    // A file the client does not show (no client file) is as good as missing.
    readonly property bool showsPlaceholder: !ClientFiles.isClientFile(path) || picture.status === WebPicture.Error

    WebPicture {
        id: picture
        objectName: "localImagePicture"
        anchors.fill: parent
        source: ClientFiles.fileUrl(image.path)
        fillMode: WebPicture.Cover
        radius: Math.min(image.radius, image.width / 2, image.height / 2)
        keepsLastPicture: true
    }
    Loader {
        anchors.fill: parent
        active: image.showsPlaceholder
        sourceComponent: image.placeholder
    }
    Component {
        id: defaultPlaceholder
        ImagePlaceholder {
            radius: image.radius // qmllint disable unqualified
        }
    }
}
