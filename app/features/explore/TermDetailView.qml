import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// A term without children: its detail under the hero, the play actions and the tabs, or its posts
// alone under an app bar when the detail has nothing of its own to show.
Item {
    id: view
    objectName: "termDetailView"

    property string termKey
    // The loaded Term.
    property var term

    Holder {
        id: detailHolder
        provider: "termDetailProvider"
        key: view.termKey
    }
    TermDetailState { id: detailState }
    // The holders have no value while they load or fail, and a record cannot be undefined: the
    // state keeps the last one.
    Binding {
        target: detailState
        property: "term"
        value: view.term
        when: !!view.term
    }
    Binding {
        target: detailState
        property: "detail"
        value: detailHolder.value
        when: !!detailHolder.value
    }

    Loader {
        anchors.fill: parent
        sourceComponent: !detailHolder.value ? (detailHolder.error !== "" && !detailHolder.loading ? failed : loading)
                                       : detailState.layout === TermPages.Posts ? posts : headed
    }
    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: loading
        CatalogPage {
            title: view.term.name
            SkeletonTermPage { anchors.fill: parent }
        }
    }
    Component {
        id: failed
        CatalogPage {
            title: view.term.name
            LoadFailure { anchors.fill: parent; holder: detailHolder }
        }
    }
    Component {
        id: posts
        CatalogPage {
            title: view.term.name
            TermPosts { anchors.fill: parent; termKey: view.termKey }
        }
    }
    Component {
        id: headed
        TermHeadedPage { termKey: view.termKey; term: view.term; pageState: detailState }
    }
    // qmllint enable unqualified
}
