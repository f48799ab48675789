pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Shell
import Lirafon.Shell
import Lirafon

// One page of the router's stack on the root navigator: the screen alone, or inside PlayerChrome.
// The shell's own pages are shown by the shell, not here.
Item {
    id: routed

    required property int index
    required property string screen
    required property string location
    required property bool chromed
    required property bool bottomNav
    required property bool isShell
    required property var properties

    Component {
        id: hostComponent
        PageHost {
            screen: routed.screen
            location: routed.location
            pageProperties: routed.properties
        }
    }
    Component {
        id: chromeComponent
        PlayerChrome {
            anchors.fill: parent
            bottomNav: routed.bottomNav
        }
    }

    Component.onCompleted: {
        if (isShell)
            return
        const host = hostComponent.createObject(routed)
        if (chromed)
            chromeComponent.createObject(routed, { content: host })
        else
            host.anchors.fill = routed
    }
}
