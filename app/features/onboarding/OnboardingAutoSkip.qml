import QtQuick
import Lirafon.Onboarding

// Shows nothing; once, after its first frame is drawn, it fires.
Item {
    id: autoSkip
    objectName: "onboardingAutoSkip"

    signal fire()

    property bool _fired: false

    Connections {
        target: autoSkip.Window.window
        enabled: !autoSkip._fired
        function onFrameSwapped() {
            autoSkip._fired = true
            autoSkip.fire()
        }
    }
    // A frame is asked for, so that the first one comes also when nothing else changes.
    Component.onCompleted: if (Window.window) Window.window.update()
}
