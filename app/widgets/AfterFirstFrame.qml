import QtQuick

// Shows nothing; once armed, it fires once, after the next frame is drawn. For views that act on
// their own right after they appear (the automatic skips of onboarding and the taste picker).
Item {
    id: afterFirstFrame

    property bool armed: true
    signal fire()

    property bool _fired: false

    function _askForFrame() {
        if (afterFirstFrame.armed && afterFirstFrame.Window.window)
            afterFirstFrame.Window.window.update()
    }

    Connections {
        target: afterFirstFrame.Window.window
        enabled: afterFirstFrame.armed && !afterFirstFrame._fired
        function onFrameSwapped() {
            afterFirstFrame._fired = true
            afterFirstFrame.fire()
        }
    }
    // A frame is asked for, so that one comes also when nothing else changes.
    onArmedChanged: _askForFrame()
    Component.onCompleted: _askForFrame()
}
