pragma Singleton
import QtQuick
import QtQuick.Templates as T
import Lirafon.Profile

// The account's sheets, opened over the window of any of its items; each returns at once.
QtObject {
    readonly property Component _changePassword: Component {
        ChangePasswordSheet {}
    }
    readonly property Component _deleteAccount: Component {
        DeleteAccountSheet {}
    }

    function showChangePasswordSheet(context: Item) {
        (_changePassword.createObject(context.T.Overlay.overlay) as ChangePasswordSheet).open()
    }

    function showDeleteAccountSheet(context: Item) {
        (_deleteAccount.createObject(context.T.Overlay.overlay) as DeleteAccountSheet).open()
    }
}
