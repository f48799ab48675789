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

    // The pages are not bound to this file (pragma ComponentBehavior: Bound): bound, they made Qt
    // 6.4.2 crash when the window closed soon after a page had left the stack while animating. They
    // reach the stack by its id as unbound delegates do, which qmllint does not follow.
    Repeater {
        id: pages
        model: Router.pages
        delegate: RoutedPage {
            anchors.fill: parent
            visible: !isShell && index === pages.count - 1 // qmllint disable unqualified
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
