import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// One term of a taxonomy: the grid of its children when it has any, else its detail page. Each
// holder's failure shows in place, under the app bar, with a retry of that holder alone.
Item {
    id: screen
    objectName: "termScreen"

    property string taxonomy
    // 0 when the route's id is not a number.
    property double termId: 0

    readonly property string termKey: TermPages.termKey(screen.taxonomy, screen.termId)

    Holder {
        id: termHolder
        provider: "termProvider"
        key: screen.termKey
    }

    Loader {
        anchors.fill: parent
        sourceComponent: !termHolder.value ? (termHolder.error !== "" && !termHolder.loading ? failed : loading)
                                     : TermPages.showsChildren(termHolder.value) ? childTerms : detail
    }
    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: loading
        CatalogPage {
            SkeletonTermPage { anchors.fill: parent }
        }
    }
    Component {
        id: failed
        CatalogPage {
            LoadFailure { anchors.fill: parent; holder: termHolder }
        }
    }
    Component {
        id: childTerms
        CatalogPage {
            title: termHolder.value.name
            TermChildren { anchors.fill: parent; termKey: screen.termKey }
        }
    }
    Component {
        id: detail
        TermDetailView { termKey: screen.termKey; term: termHolder.value }
    }
    // qmllint enable unqualified
}
