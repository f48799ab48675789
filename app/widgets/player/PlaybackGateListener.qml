import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// Wraps the root navigator and shows playback's refusals over whatever page is showing: a gate
// that asks for sign-in opens the sign-in sheet; any other gate, with its message or the text that
// the track cannot be played, and a playback error show in a snackbar. The root view holds one, so
// each refusal shows once however many pages live.
Item {
    id: listener
    objectName: "playbackGateListener"

    default property alias content: page.data

    Item {
        id: page
        anchors.fill: parent
    }

    PlaybackEvents {
        onGate: gate => listener.handleGate(gate)
        onError: text => PlayActions.toastText(text)
    }

    function handleGate(gate) {
        if (!gate.needsLogin) {
            PlayActions.toastText(gate.message !== "" ? gate.message : PlayActions.trackRefusedMessage)
            return
        }
        // The sheet's type, and the controls it is made of, load with the first refusal that
        // asks for sign-in, not with the root view. The sheet puts itself in the window's overlay.
        const sheet = Qt.createComponent("qrc:/qt/qml/Lirafon/Widgets/player/PlaybackSheet.qml").createObject(listener, {
            title: PlayActions.signInTitle,
            message: gate.message !== "" ? gate.message : PlayActions.signInMessage,
            icon: "login",
            actionLabel: PlayActions.signInAction
        })
        sheet.actionChosen.connect(() => Router.push("/auth"))
        sheet.open()
    }
}
