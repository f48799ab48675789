import QtQuick
import Lirafon

// The six branch navigators of the shell, side by side: each is made when its branch is first
// shown and then kept, with its page and that page's scroll position, while others are shown.
Item {
    id: branches
    objectName: "shellBranches"

    Repeater {
        model: 6

        delegate: Item {
            id: branch
            objectName: "branch" + index

            required property int index
            readonly property bool current: Router.currentBranch === index
            readonly property var entry: Router.branches[index]
            property PageHost host: null

            anchors.fill: parent
            visible: current

            Component {
                id: hostComponent
                PageHost {
                    anchors.fill: parent
                    screen: branch.entry.screen
                    location: branch.entry.location
                    pageProperties: branch.entry.properties
                }
            }

            function _open() {
                if (current && !host)
                    host = hostComponent.createObject(branch)
            }
            onCurrentChanged: _open()
            Component.onCompleted: _open()
        }
    }
}
