import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The pointer and keyboard side of a clickable item, laid over all of it: the pointing hand, the
// client's one hover and press highlight, a stop of the Tab order that the views around it scroll
// to and that shows a focus ring, and Enter, Return or Space to activate it. `tapped` comes from a
// click and from those keys alike; a disabled area takes neither and is no stop.
MouseArea {
    id: area

    // The corner radius of the item, for the highlight and the ring.
    property real radius: 0
    // A faint veil of this colour on hover, stronger while pressed.
    property color highlightColor: CvThemeContext.palette.text
    // Off for an item that shows its hover in a way of its own.
    property bool highlight: true
    signal tapped()

    function _activates(event) {
        const modifiers = event.modifiers & ~Qt.KeypadModifier
        return modifiers === Qt.NoModifier
            && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
    }

    hoverEnabled: true
    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    activeFocusOnTab: enabled
    onClicked: area.tapped()
    onActiveFocusChanged: {
        if (area.activeFocus)
            CvFocus.reveal(area)
    }
    Keys.onPressed: event => {
        if (!area._activates(event))
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            area.tapped()
    }

    // Over the whole item, also where the area lies under parts of it that take their own taps.
    // Made only while it shows something (hovered, pressed or focused): most areas on a page show
    // neither, and a page holds dozens of them.
    Loader {
        active: area.visible && (area.activeFocus || (area.highlight && area.enabled && (area.pressed || area.containsMouse)))
        // qmllint disable unqualified
        sourceComponent: Item {
            parent: area.parent
            x: area.x
            y: area.y
            z: 100
            width: area.width
            height: area.height

            Rectangle {
                objectName: "cvTapHighlight"
                anchors.fill: parent
                visible: opacity > 0
                // Rounded only while shown: the software renderer draws the corners of every
                // rectangle, hidden or clear ones too.
                radius: visible ? area.radius : 0
                color: area.highlightColor
                opacity: !area.highlight || !area.enabled ? 0 : area.pressed ? 0.14 : area.containsMouse ? 0.06 : 0
            }
            CvFocusRing {
                anchors.fill: parent
                radius: visible ? area.radius : 0
                visible: area.activeFocus
            }
        }
        // qmllint enable unqualified
    }
}
