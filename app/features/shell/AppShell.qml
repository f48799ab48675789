import QtQuick
import Lirafon.Core
import Lirafon.Shell

// The shell of the six sections: the branch navigators inside the frame of the window's width.
Item {
    id: shell
    objectName: "appShell"

    // Makes the page of a branch from its screen, location and pageProperties; the root view
    // gives it, since only the root view knows every screen.
    required property Component branchPage

    // What the frames are given of the shell: the current branch (switching goes through the
    // router).
    readonly property QtObject navigation: QtObject {
        readonly property int currentBranch: Router.currentBranch
    }

    ShellBranches {
        id: branches
        page: shell.branchPage
    }

    AdaptiveFrame {
        anchors.fill: parent
        shell: shell.navigation
        content: branches
    }
}
