import QtQuick
import Lirafon.Widgets
import Lirafon.Shell

// The key bindings of the desktop frame. Keys pressed anywhere inside the frame reach them unless
// the focused control takes them first; the playback keys are ignored while the focus is in an
// editable text. A binding fires for its exact modifiers only, and again on key repeat.
FocusScope {
    id: shortcuts
    objectName: "cvShortcuts"

    default property alias content: inner.data
    readonly property ShortcutActions actions: ShortcutActions {}

    function _exactly(event, modifiers) {
        return (event.modifiers & ~Qt.KeypadModifier) === modifiers
    }
    function _unlessTyping(action) {
        if (!actions.isTyping(Window.activeFocusItem))
            action()
    }

    Keys.onPressed: event => {
        if (_exactly(event, Qt.NoModifier)) {
            switch (event.key) {
            case Qt.Key_Space: _unlessTyping(() => actions.playPause()); break
            case Qt.Key_Right: _unlessTyping(() => actions.seek(10)); break
            case Qt.Key_Left: _unlessTyping(() => actions.seek(-10)); break
            case Qt.Key_M: _unlessTyping(() => actions.toggleMute()); break
            default: return
            }
            event.accepted = true
        } else if (_exactly(event, Qt.ControlModifier)) {
            switch (event.key) {
            case Qt.Key_F: actions.focusSearch(); break
            case Qt.Key_L: actions.toggleLyric(); break
            default: return
            }
            event.accepted = true
        }
    }

    // The focus point that takes the keyboard when the frame is shown, so that the keys work
    // before anything else has been focused.
    Item {
        id: inner
        objectName: "shortcutsFocusPoint"
        anchors.fill: parent
        focus: true
    }

    function _takeFocus() {
        if (visible && Window.window && !_holdsFocus())
            forceActiveFocus()
    }
    function _holdsFocus() {
        for (let item = Window.activeFocusItem; item; item = item.parent) {
            if (item === shortcuts)
                return true
        }
        return false
    }
    onVisibleChanged: _takeFocus()
    Component.onCompleted: _takeFocus()
}
