import QtQuick
import Lirafon.Core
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
        visible: Router.shellShown
    }
    Component {
        id: branchPage
        PageHost {}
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
        // The shell's types load with its first branch page, not with the first frame.
        if (Router.shellShown && shell.status === Loader.Null)
            shell.setSource("qrc:/qt/qml/Lirafon/Shell/AppShell.qml", { branchPage: branchPage })
    }

    Connections {
        target: Router
        function onChanged() { navigator._keepShell() }
    }
    Component.onCompleted: _keepShell()
}
