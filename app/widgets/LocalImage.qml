import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A picture from a file the client wrote itself, cover-fitted to its size; the fallback shows when
// the path is not one of the client's files or the file cannot be read.
Item {
    id: local

    property string path
    property Component fallback: null

    readonly property url _url: ClientFiles.fileUrl(path)

    Image {
        id: picture
        objectName: "localPicture"
        anchors.fill: parent
        source: local._url
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: local.width
        sourceSize.height: local.height
        asynchronous: true
        visible: status === Image.Ready
    }
    Loader {
        anchors.fill: parent
        active: !ClientFiles.isClientFile(local.path) || picture.status === Image.Error
        sourceComponent: local.fallback
    }
}
