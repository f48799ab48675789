import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// The play actions of a term's tracks: play from the first, and shuffle play. Nothing without
// tracks. Left to right with 40 of side margin on the desktop shell, in the page's direction with
// 16 elsewhere.
Item {
    id: actions
    objectName: "termActions"

    // A list model of the term's TrackLight records.
    property var tracks
    property bool hasTracks: false

    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width)

    visible: actions.hasTracks
    implicitHeight: actions.hasTracks ? 16 + 46 + 12 : 0
    LayoutMirroring.enabled: actions.desktop ? false : undefined
    LayoutMirroring.childrenInherit: true

    Row {
        anchors.left: parent.left
        anchors.leftMargin: actions.desktop ? 40 : 16
        y: 16
        spacing: 12

        CvPlayButton {
            objectName: "termPlay"
            onClicked: PlayActions.playAll(actions.tracks, 0)
        }
        Item {
            objectName: "termShuffle"
            width: 46
            height: 46

            CvIcon {
                anchors.centerIn: parent
                name: "shuffle"
                color: CvThemeContext.palette.textMuted
            }
            CvTapArea {
                id: shuffleArea
                radius: width / 2
                anchors.fill: parent
                onTapped: PlayActions.shufflePlay(actions, actions.tracks)
            }
            CvToolTip {
                around: parent
                text: TermPages.shuffleTooltip
                shown: shuffleArea.containsMouse
            }
        }
    }
}
