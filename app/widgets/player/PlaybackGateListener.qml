import QtQuick
import QtQuick.Templates as T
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

    Component {
        id: signInSheet
        PlaybackSheet {
            title: PlayActions.signInTitle
            icon: "login"
            actionLabel: PlayActions.signInAction
            onActionChosen: Router.push("/auth")
        }
    }

    function handleGate(gate) {
        if (!gate.needsLogin) {
            PlayActions.toastText(gate.message !== "" ? gate.message : PlayActions.trackRefusedMessage)
            return
        }
        const sheet = signInSheet.createObject(listener.T.Overlay.overlay, {
            message: gate.message !== "" ? gate.message : PlayActions.signInMessage
        })
        sheet.open()
    }
}
