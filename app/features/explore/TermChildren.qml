import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// The child terms of a term as a grid of tiles, or the term's posts when the service lists no
// children after all.
Item {
    id: childTerms
    objectName: "termChildren"

    property string termKey

    HolderModel {
        id: terms
        provider: "termChildrenProvider"
        key: childTerms.termKey
    }

    SkeletonTermPage {
        anchors.fill: parent
        visible: terms.loading && !terms.value
    }
    LoadFailure {
        anchors.fill: parent
        visible: terms.error !== "" && !terms.loading && !terms.value
        holder: terms
    }
    Loader {
        anchors.fill: parent
        active: !!terms.value && terms.value.isEmpty
        // A Loader's component cannot be bound in Qt 6.4; qmllint does not follow its scope.
        // qmllint disable unqualified
        sourceComponent: Component {
            TermPosts { termKey: childTerms.termKey }
        }
        // qmllint enable unqualified
    }
    TermTileGrid {
        anchors.fill: parent
        visible: !!terms.value && !terms.value.isEmpty
        model: terms.model
    }
}
