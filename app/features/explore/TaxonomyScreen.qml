import QtQuick
import Lirafon.Core
import Lirafon.Explore

// All of one taxonomy: the archive of every artist for "singer", else the grid of its terms. A
// taxonomy the catalog does not name is titled with its own name and read like any other.
CatalogPage {
    id: screen
    objectName: "taxonomyScreen"

    property string taxonomy

    title: TermPages.title(screen.taxonomy)
    divider: true

    Loader {
        anchors.fill: parent
        sourceComponent: screen.taxonomy === "singer" ? artists : terms
    }
    Component {
        id: artists
        ArtistArchive {}
    }
    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: terms
        TermGrid { taxonomy: screen.taxonomy }
    }
    // qmllint enable unqualified
}
