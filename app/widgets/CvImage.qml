import QtQuick
import Lirafon.Widgets

// A picture of an http or https address (through the disk cache, fading in) or of a file the
// client wrote itself, clipped to its corner radius; a shimmer while it loads and the placeholder
// when there is nothing to show. A source of any other kind shows the placeholder. Flat and
// without a layer, so that a grid of them stays cheap and draws under every renderer; the picture
// is the item itself (SourcePicture), and what stands in for it is made only while needed, since
// most pictures show neither once loaded.
SourcePicture {
    id: image
    objectName: "cvImage"

    property string placeholderIcon: "music_note"

    Loader {
        anchors.fill: parent
        active: image.standIn !== SourcePicture.NoStandIn
        sourceComponent: image.standIn === SourcePicture.Shimmer ? shimmer : placeholder
    }
    Component {
        id: placeholder
        ImagePlaceholder {
            // A rectangle rounds all its corners or none.
            radius: image.roundedCorners === SourcePicture.AllCorners ? image.shownRadius : 0 // qmllint disable unqualified
            icon: image.placeholderIcon // qmllint disable unqualified
        }
    }
    Component {
        id: shimmer
        CvShimmerBox {
            radius: image.shownRadius // qmllint disable unqualified
        }
    }
}
