pragma Singleton

import QtQuick
import Lirafon.Support

// The support sheets, callable from any view: SupportSheets.showNewTicketSheet(item, subject)
// opens the new-ticket sheet over the item's window, with the subject chosen at first ("" for
// none).
QtObject {
    readonly property Component _newTicketSheet: Component {
        NewTicketSheet {}
    }

    function showNewTicketSheet(opener: Item, subject: string) {
        const sheet = _newTicketSheet.createObject(opener, { subject: subject })
        sheet.open()
    }
}
