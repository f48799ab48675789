import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The page of /player: a spinner while a first track is prepared, an empty state when nothing
// plays, and otherwise the current track in the desktop layout from 1024 wide or the narrow one.
// When a start fails while the player the play actions opened is up, the page takes itself off
// the stack, also from beneath a page opened over it.
Item {
    id: screen
    objectName: "playerScreen"

    // The router's id of this page.
    property real pageId: 0

    readonly property Holder _track: Holder { provider: "nowPlayingProvider" }
    readonly property Holder _preparing: Holder { provider: "playbackPreparingProvider" }
    readonly property Holder _failures: Holder { provider: "playbackFailureProvider" }
    readonly property var track: _track.value ?? null
    readonly property bool desktop: Breakpoints.isDesktopShell(screen.Window.width)

    function _dismiss() {
        if (screen.pageId > 0)
            Router.remove(screen.pageId)
    }

    // The page leaves the stack after the current frame, not while the holders tell the failure.
    Timer {
        id: dismissal
        interval: 0
        onTriggered: screen._dismiss()
    }
    Connections {
        target: screen._failures
        function onStateChanged() {
            const failures = screen._failures.value
            if (failures === undefined || failures === null || !PlayActions.isPlayerOpen())
                return
            if (failures !== PlayActions.failuresCountedAtOpen())
                dismissal.start()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: CvThemeContext.palette.background
        visible: screen.track === null
    }
    Column {
        objectName: "playerIdle"
        anchors.fill: parent
        visible: screen.track === null

        PlayerIconButton {
            objectName: "playerIdleClose"
            glyph: "keyboard_arrow_down"
            iconSize: 28
            color: CvThemeContext.palette.text
            tooltip: PlayerTexts.closePlayer
            onTapped: Router.pop()
        }
        Item {
            width: parent.width
            height: parent.height - 48

            CvSpinner {
                objectName: "playerPreparing"
                anchors.centerIn: parent
                visible: screen._preparing.value === true
                width: 36
                height: 36
                strokeWidth: 3
                color: CvThemeContext.palette.accent
            }
            CvEmptyState {
                objectName: "playerNothing"
                anchors.fill: parent
                visible: screen._preparing.value !== true
                icon: "music_note"
                title: PlayerTexts.nothingPlaying
                subtitle: PlayerTexts.nothingPlayingHint
            }
        }
    }
    Loader {
        anchors.fill: parent
        active: screen.track !== null
        sourceComponent: screen.desktop ? desktopPlayer : narrowPlayer
    }
    Component {
        id: desktopPlayer
        DesktopPlayer {
            track: screen.track // qmllint disable unqualified
        }
    }
    Component {
        id: narrowPlayer
        NarrowPlayer {
            track: screen.track // qmllint disable unqualified
        }
    }
}
