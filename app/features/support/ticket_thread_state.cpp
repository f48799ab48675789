/*
 * Messages reach the model through showMessages(), which prefers the thread kept from the last
 * reply to the ticket read from its provider. Sending and closing run as detached coroutines; they
 * hold guarded pointers to this object and its container, since either may be gone after a
 * suspension. A refusal is shown in the snack bar, and a success invalidates the providers whose
 * data it made stale.
 */
#include "ticket_thread_state.h"

#include "support_texts.h"

#include "core/network/api_exception.h"
#include "providers/support_providers.h"
#include "core/utils/uncaught_errors.h"
#include "widgets/confirm_dialog.h"
#include "widgets/snack_bar.h"

namespace lirafon {

using namespace support_texts;

TicketThreadState::TicketThreadState(QObject* parent)
    : ScreenState(parent)
{
}

void TicketThreadState::opened()
{
    follow();
}

void TicketThreadState::setTicketId(double id)
{
    if (qint64(id) == m_ticketId)
        return;
    m_ticketId = qint64(id);
    // The kept thread belongs to the former ticket and would hide the new one's messages.
    m_localThread.reset();
    emit ticketIdChanged();
    // Without a container only the id is stored, and opened() subscribes with it later.
    if (hasContainer())
        follow();
}

void TicketThreadState::follow()
{
    m_ticket = container().observe(ticketProvider(m_ticketId), [this] { showMessages(); });
    showMessages();
}

void TicketThreadState::showMessages()
{
    QList<TicketMessage> shown;
    if (m_localThread) {
        shown = *m_localThread;
    } else if (hasContainer()) {
        const AsyncValue<Ticket> ticket = container().read(ticketProvider(m_ticketId));
        if (const Ticket* loaded = ticket.valueOrNull())
            shown = loaded->messages;
    }
    const int before = m_messageCount;
    m_messageCount = int(shown.size());
    m_messages.setRecords(messagePieces(shown));
    // This signal serves the count alone: a thread of the same length with other content still
    // reaches the model through setRecords().
    if (m_messageCount != before)
        emit messagesChanged();
}

void TicketThreadState::dropLocalThread()
{
    m_localThread.reset();
    showMessages();
}

void TicketThreadState::setSending(bool sending)
{
    if (m_sending == sending)
        return;
    m_sending = sending;
    emit sendingChanged();
}

void TicketThreadState::send(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || m_sending || !hasContainer())
        return;
    // Raised before the coroutine starts, so a second send() is turned away until the reply has
    // ended.
    setSending(true);
    detach(sendReply(trimmed));
}

QCoro::Task<> TicketThreadState::sendReply(QString text)
{
    const QPointer<TicketThreadState> self(this);
    const QPointer<ProviderContainer> holders(&container());
    const qint64 id = m_ticketId;
    try {
        QList<TicketMessage> thread = co_await holders->read(supportRepositoryProvider)->reply(id, text);
        if (self) {
            self->m_localThread = std::move(thread);
            self->showMessages();
            emit self->replied();
        }
        // Outside the check of self, so the ticket list is refreshed even when the page has gone.
        if (holders)
            holders->invalidate(ticketsProvider);
    } catch (const ApiException& refused) {
        if (self) {
            CvSnackBar::instance().show(refused.message());
            if (refused.code() == QLatin1String(kTicketClosedCode)) {
                // The kept thread must go, or showMessages() would go on preferring it to the
                // ticket read again below.
                self->dropLocalThread();
                if (holders)
                    holders->invalidate(ticketProvider(id));
            }
        }
    } catch (...) {
        // Any other failure still lowers the flag before it travels on; otherwise send() would
        // ignore every later text.
        if (self)
            self->setSending(false);
        throw;
    }
    if (self)
        self->setSending(false);
}

void TicketThreadState::close(QQuickItem* page)
{
    if (hasContainer())
        detach(closeTicket(page));
}

QCoro::Task<> TicketThreadState::closeTicket(QPointer<QQuickItem> page)
{
    const QPointer<TicketThreadState> self(this);
    const QPointer<ProviderContainer> holders(&container());
    // Taken before the dialog opens, so the ticket closed is the one the question was about, even
    // if ticketId changes meanwhile.
    const qint64 id = m_ticketId;
    const bool confirmed = co_await confirmDialog(page, QString::fromUtf8(kCloseTitle), QString::fromUtf8(kCloseMessage),
                                                  QString::fromUtf8(kCloseConfirm));
    if (!confirmed || !holders)
        co_return;
    try {
        co_await holders->read(supportRepositoryProvider)->closeTicket(id);
    } catch (const ApiException& refused) {
        if (self)
            CvSnackBar::instance().show(refused.message());
        co_return;
    }
    if (self)
        self->dropLocalThread();
    // Checked a second time, because the container may have gone during the request.
    if (holders) {
        holders->invalidate(ticketProvider(id));
        holders->invalidate(ticketsProvider);
    }
}

} // namespace lirafon
