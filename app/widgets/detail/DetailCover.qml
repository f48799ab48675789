import QtQuick
import Lirafon.Widgets

// The cover square of a detail header or hero, on its soft shadow: the page's own cover view when
// it gives one, else the cover picture with an album placeholder.
Item {
    id: cover
    objectName: "detailCover"

    property string source
    property Item coverView: null
    property real side: 172
    property real radius: 10
    property real shadowOffset: 12
    property real shadowBlur: 40
    property real shadowStrength: 0.5

    implicitWidth: coverView ? coverView.width : side
    implicitHeight: coverView ? coverView.height : side

    SoftShadow {
        anchors.fill: parent
        radius: cover.radius
        offset: cover.shadowOffset
        blur: cover.shadowBlur
        strength: cover.shadowStrength
    }
    CvImage {
        objectName: "detailCoverImage"
        anchors.fill: parent
        visible: !cover.coverView
        radius: cover.radius
        source: cover.source
        placeholderIcon: "album"
    }
    Item {
        anchors.fill: parent
        children: cover.coverView ? [cover.coverView] : []
    }
}
