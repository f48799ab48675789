import QtQuick
import Lirafon.Core
import Lirafon.Shell
import Lirafon.Core
import Lirafon.Shell
import Lirafon

// The root navigator: the shell, created with the first page of a branch and kept from then on,
// and above it the router's other pages, of which only the topmost is shown.
Item {
    id: navigator
    objectName: "rootNavigator"

    Loader {
        id: shell
        objectName: "shellLoader"
        anchors.fill: parent
        active: false
        visible: Router.shellShown
        sourceComponent: AppShell {
            branchPage: Component { PageHost {} }
        }
    }

    Repeater {
        id: pages
        model: Router.pages
        delegate: RoutedPage {
            anchors.fill: parent
            visible: !isShell && index === pages.count - 1
        }
    }

    function _keepShell() {
        if (Router.shellShown)
            shell.active = true
    }

    Connections {
        target: Router
        function onChanged() { navigator._keepShell() }
    }
    Component.onCompleted: _keepShell()
}
