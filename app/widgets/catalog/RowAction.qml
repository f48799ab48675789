import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The small icon button of a track row's actions: an 18-pixel icon in its colour, in a 34-pixel
// square that is also its whole tap area, with the label as its tooltip. Without an action it is
// shown, dimmed, and takes no taps.
Item {
    id: button
    objectName: "rowAction"

    property string icon
    property bool filledIcon: false
    property string label
    property color color: CvThemeContext.palette.textMuted
    // Called on a tap; null leaves the button disabled.
    property var action: null
    readonly property bool enabledAction: typeof action === "function"

    width: 34
    height: 34
    enabled: enabledAction

    CvIcon {
        anchors.centerIn: parent
        name: button.icon
        rounded: button.filledIcon
        size: 18
        color: button.color
        opacity: button.enabledAction ? 1 : 0.6
    }
    CvTapArea {
        id: area
        radius: width / 2
        anchors.fill: parent
        onTapped: {
            const act = button.action
            act()
        }
    }
    CvToolTip {
        text: button.label
        shown: area.containsMouse && button.label !== ""
    }
}
