import QtQuick
import Lirafon.Core
import Lirafon

// The root navigator: the shell, created with the first page of a branch and kept from then on,
// and above it the router's other pages, of which only the topmost is shown. The back shortcuts
// (Escape, Alt+Left, the mouse's back button) leave whatever page is shown; it holds the keyboard
// focus when nothing inside it does, so that they work from the first frame.
FocusScope {
    id: navigator
    objectName: "rootNavigator"

    readonly property Holder _history: Holder { provider: "navHistoryProvider" }

    // Back as the desktop top bar's button goes, remembered for forward; from a page with nothing
    // beneath it, the router's way out.
    function back() {
        const history = navigator._history.value
        if (history && history.canGoBack)
            history.back()
        else
            Router.leave()
    }

    focus: true
    Keys.onPressed: event => {
        const modifiers = event.modifiers & ~Qt.KeypadModifier
        if ((event.key === Qt.Key_Escape && modifiers === Qt.NoModifier)
                || (event.key === Qt.Key_Left && modifiers === Qt.AltModifier)
                || event.key === Qt.Key_Back) {
            event.accepted = true
            navigator.back()
        }
    }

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

    // Takes only the mouse's back button; every other press reaches the pages beneath.
    MouseArea {
        objectName: "mouseBack"
        anchors.fill: parent
        z: 1
        acceptedButtons: Qt.BackButton
        onClicked: navigator.back()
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
    // A closed sheet or a page that went away with the focus leaves it on the window's root,
    // where no key reaches a binding: the navigator takes it back, and with it the shown frame,
    // once whatever dropped it is done.
    function _focusLost() {
        const window = navigator.Window.window
        return window !== null && (!window.activeFocusItem || window.activeFocusItem === window.contentItem)
    }
    Connections {
        target: navigator.Window.window
        function onActiveFocusItemChanged() {
            if (navigator._focusLost())
                reclaimFocus.restart()
        }
    }
    Timer {
        id: reclaimFocus
        interval: 0
        onTriggered: {
            if (navigator._focusLost())
                navigator.forceActiveFocus()
        }
    }
    Component.onCompleted: _keepShell()
}
