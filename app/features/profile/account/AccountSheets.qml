pragma Singleton
import QtQuick
import QtQuick.Templates as T

// The account's sheets, opened over the window of any of its items; each returns at once.
QtObject {
    // The sheets import this module, whose singleton this is: they are loaded by address on first
    // use, as naming them here would make the module's types depend on themselves.
    property var _components: ({})

    function _open(file: string, context: Item) {
        if (!_components[file])
            _components[file] = Qt.createComponent(file)
        const component = _components[file]
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return
        }
        component.createObject(context.T.Overlay.overlay).open()
    }

    function showChangePasswordSheet(context: Item) {
        _open("ChangePasswordSheet.qml", context)
    }

    function showDeleteAccountSheet(context: Item) {
        _open("DeleteAccountSheet.qml", context)
    }
}
