/*
 * A change in the ticket list and a pick by the user both run update(), which works out the shown
 * ticket from the current list and the remembered choice, and signals only when the result
 * differs.
 */
#include "ticket_selection.h"

#include "providers/support_providers.h"

#include <algorithm>

namespace lirafon {

TicketSelection::TicketSelection(QObject* parent)
    : ScreenState(parent)
{
}

void TicketSelection::opened()
{
    m_tickets = container().observe(ticketsProvider, [this] { update(); });
    update();
}

void TicketSelection::choose(double ticketId)
{
    m_chosen = qint64(ticketId);
    update();
}

void TicketSelection::update()
{
    QList<Ticket> listed;
    if (hasContainer()) {
        const AsyncValue<QList<Ticket>> tickets = container().read(ticketsProvider);
        if (const QList<Ticket>* value = tickets.valueOrNull())
            listed = *value;
    }
    std::optional<qint64> selected;
    const auto isChosen = [this](const Ticket& ticket) { return m_chosen && ticket.id == *m_chosen; };
    // With 7 and 9 listed and 9 chosen, 9 is selected; when 9 leaves the list, 7 is.
    if (std::any_of(listed.cbegin(), listed.cend(), isChosen))
        selected = m_chosen;
    else if (!listed.isEmpty())
        selected = listed.first().id;
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit selectedChanged();
}

} // namespace lirafon
