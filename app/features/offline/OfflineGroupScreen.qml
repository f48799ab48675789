pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Offline

// The page of /offline/group: the music files of one folder, artist or album as they were when the
// group was opened, with a shuffle button while there are any. Opened without the group's rows
// (a typed address), it shows none.
CvAppBarPage {
    id: screen
    objectName: "offlineGroupScreen"

    // The route's list of rows; truly open, as routes carry whatever they were given.
    required property var tracks

    readonly property string shuffleTooltip: "پخش تصادفی"
    readonly property OfflineGroupState groupState: OfflineGroupState { tracks: screen.tracks }
    readonly property CvNumberFormatting numbers: CvNumberFormatting {}

    ListView {
        id: list
        objectName: "offlineGroupTracks"
        anchors.fill: parent
        clip: true
        model: screen.groupState.rows
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        delegate: DeviceTrackTile {
            required property deviceTrackRow record
            width: list.width
            row: record
            list: screen.groupState.rows
            latinDigits: screen.numbers.cvLatinDigits
        }
        bottomMargin: 96
    }
    Rectangle {
        id: fab
        objectName: "offlineGroupShuffle"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        radius: 16
        visible: screen.groupState.count > 0
        color: CvThemeContext.components.filledButton.background
        opacity: fabArea.pressed ? 0.85 : 1

        CvIcon {
            anchors.centerIn: parent
            name: "shuffle"
            size: 24
            color: CvThemeContext.components.filledButton.foreground
        }
        CvTapArea {
            id: fabArea
            anchors.fill: parent
            radius: fab.radius
            onTapped: DeviceTrackActions.shuffleAll(screen.groupState.rows)
        }
        CvToolTip {
            around: fab
            text: screen.shuffleTooltip
            shown: fabArea.containsMouse
        }
    }
}
