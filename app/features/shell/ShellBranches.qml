pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Shell

// The six branch navigators of the shell, side by side: each is made when its branch is first
// shown and then kept, with its page and that page's scroll position, while others are shown.
Item {
    id: branches
    objectName: "shellBranches"

    // Makes a branch's page from its screen, location and pageProperties.
    required property Component page

    Repeater {
        model: 6

        delegate: Item {
            id: branch
            objectName: "branch" + index

            required property int index
            readonly property bool current: Router.currentBranch === index
            property Item host: null

            anchors.fill: parent
            visible: current

            function _open() {
                if (!current || host)
                    return
                // Read from the router when called: the branch becomes current before a binding to
                // its entry has followed the router, and a page made from that entry would miss the
                // query of the location it opens with.
                const entry = Router.branches[branch.index]
                host = branches.page.createObject(branch, {
                    screen: entry.screen,
                    location: entry.location,
                    pageProperties: entry.properties
                })
                host.location = Qt.binding(() => Router.branches[branch.index].location)
                host.pageProperties = Qt.binding(() => Router.branches[branch.index].properties)
                host.anchors.fill = branch
            }
            onCurrentChanged: _open()
            Component.onCompleted: _open()
        }
    }
}
