pragma Singleton

import QtQuick

// The support sheets, callable from any view: SupportSheets.showNewTicketSheet(item, subject)
// opens the new-ticket sheet over the item's window, with the subject chosen at first ("" for
// none).
QtObject {
    // The sheet imports this module, whose singleton this is: it is loaded by address on first
    // use, as naming it here would make the module's types depend on themselves.
    property Component _newTicketSheet: null

    function showNewTicketSheet(opener: Item, subject: string) {
        if (!_newTicketSheet)
            _newTicketSheet = Qt.createComponent("NewTicketSheet.qml")
        if (_newTicketSheet.status !== Component.Ready) {
            console.warn(_newTicketSheet.errorString())
            return
        }
        const sheet = _newTicketSheet.createObject(opener, { subject: subject })
        sheet.open() // qmllint disable type
    }
}
