import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// The first page of a taxonomy's terms as a grid of tiles, with its skeleton, its empty view and
// its failure.
Item {
    id: grid
    objectName: "termGrid"

    property string taxonomy

    HolderModel {
        id: terms
        provider: "termsProvider"
        key: grid.taxonomy
    }

    SkeletonGrid {
        x: 16
        y: 16
        width: parent.width - 32
        visible: terms.loading && !terms.value
        count: 9
        aspect: 1.6
    }
    LoadFailure {
        anchors.fill: parent
        visible: terms.error !== "" && !terms.loading && !terms.value
        holder: terms
    }
    CvEmptyState {
        objectName: "termGridEmpty"
        anchors.fill: parent
        visible: !!terms.value && terms.value.isEmpty
        icon: "category"
        title: TermPages.noTerms
    }
    TermTileGrid {
        anchors.fill: parent
        visible: !!terms.value && !terms.value.isEmpty
        model: terms.model
    }
}
