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

    // Made only while it shows something (hovered, pressed or focused): most areas on a page show
    // neither, and a page holds dozens of them. Made from here rather than by a Loader, whose item
    // and component cost each area more than the area's own item.
    readonly property bool _lit: visible && (activeFocus || (highlight && enabled && (pressed || containsMouse)))
    property Item _highlight: null
    on_LitChanged: {
        if (_lit && !_highlight) {
            // Owned by the area, so that it goes with it; laid over the item by its own binding.
            _highlight = Qt.createComponent("CvTapHighlight.qml").createObject(area, {area: area})
        } else if (!_lit && _highlight) {
            _highlight.destroy()
            _highlight = null
        }
    }
}
