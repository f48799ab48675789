pragma ComponentBehavior: Bound

import QtQuick
import Lirafon

// One page of the router's stack on the root navigator: the screen alone, or inside PlayerChrome.
// The shell's own pages are shown by the shell, not here.
Item {
    id: routed

    required property int index
    required property real pageId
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
            pageId: routed.pageId
            pageProperties: routed.properties
        }
    }

    Component.onCompleted: {
        if (isShell)
            return
        const host = hostComponent.createObject(routed)
        // The chrome (and the shell's frames in it) loads with the first page that needs it, not
        // with the first frame.
        if (chromed) {
            const chrome = Qt.createComponent("qrc:/qt/qml/Lirafon/Shell/PlayerChrome.qml")
                .createObject(routed, { content: host, bottomNav: Qt.binding(() => routed.bottomNav) })
            chrome.anchors.fill = routed
        }
        else
            host.anchors.fill = routed
    }
}
