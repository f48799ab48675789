/*
 * Picks a message's initial; the empty author is handled first, so firstGrapheme gets a non-empty
 * text here.
 */
#include "ticket.h"

#include "core/utils/graphemes.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(TicketMessage)
LIRAFON_RECORD_FUNCTIONS(Ticket)

QString TicketMessage::authorInitial() const
{
    return author.isEmpty() ? QStringLiteral("پ") : firstGrapheme(author);
}

} // namespace lirafon
