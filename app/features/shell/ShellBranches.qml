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
            readonly property var entry: Router.branches[index]
            property Item host: null

            anchors.fill: parent
            visible: current

            function _open() {
                if (!current || host)
                    return
                host = branches.page.createObject(branch, {
                    screen: Qt.binding(() => branch.entry.screen),
                    location: Qt.binding(() => branch.entry.location),
                    pageProperties: Qt.binding(() => branch.entry.properties)
                })
                host.anchors.fill = branch
            }
            onCurrentChanged: _open()
            Component.onCompleted: _open()
        }
    }
}
