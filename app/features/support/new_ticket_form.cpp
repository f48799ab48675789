/*
 * Checks a support ticket and sends it. Two things decide the subject: the text last chosen or
 * preselected, and the list the provider offers, which may arrive later. submit trims and checks
 * the texts and calls begin before it starts send, a coroutine that may outlive the form.
 */
#include "new_ticket_form.h"

#include "support_texts.h"

#include "core/network/api_exception.h"
#include "providers/support_providers.h"
#include "widgets/snack_bar.h"

namespace lirafon {

using namespace support_texts;

NewTicketForm::NewTicketForm(QObject* parent)
    : ScreenState(parent)
{
}

void NewTicketForm::opened()
{
    m_subjectsFollowed = container().observe(ticketSubjectsProvider, [this] { showSubjects(); });
    showSubjects();
}

void NewTicketForm::showSubjects()
{
    const AsyncValue<QStringList> subjects = container().read(ticketSubjectsProvider);
    // An error hides even a list loaded before it, and then check requires no subject.
    const QStringList* offered = subjects.hasError() ? nullptr : subjects.valueOrNull();
    const QStringList shown = offered ? *offered : QStringList();
    if (shown == m_subjects)
        return;
    m_subjects = shown;
    emit subjectsChanged();
    emit chosenChanged();
}

void NewTicketForm::setPreselect(const QString& subject)
{
    if (m_preselect == subject)
        return;
    m_preselect = subject;
    if (!m_chosenByUser)
        m_chosen = subject;
    emit chosenChanged();
}

// The choice is kept while the list lacks it: a subject preselected before the list arrives reads
// as empty here and shows once the list has it.
QString NewTicketForm::shownSubject() const
{
    return m_subjects.contains(m_chosen) ? m_chosen : QString();
}

void NewTicketForm::choose(const QString& subject)
{
    // Set even when the subject is unchanged, so that a later setPreselect cannot replace a
    // subject the user has confirmed.
    m_chosenByUser = true;
    if (m_chosen == subject)
        return;
    m_chosen = subject;
    emit chosenChanged();
}

bool NewTicketForm::check(const QString& title, const QString& message)
{
    m_subjectError = !m_subjects.isEmpty() && shownSubject().isEmpty() ? QString::fromUtf8(kSubjectMissing) : QString();
    m_titleError = title.isEmpty() ? QString::fromUtf8(kTitleMissing) : QString();
    m_messageError = message.size() < kShortestMessage ? QString::fromUtf8(kMessageTooShort) : QString();
    emit errorsChanged();
    return m_subjectError.isEmpty() && m_titleError.isEmpty() && m_messageError.isEmpty();
}

void NewTicketForm::submit(const QString& title, const QString& message)
{
    if (busy() || !hasContainer())
        return;
    const QString trimmedTitle = title.trimmed();
    const QString trimmedMessage = message.trimmed();
    // check comes first, so a form with errors does not reach begin.
    if (!check(trimmedTitle, trimmedMessage) || !begin())
        return;
    // Without subjects to choose from, the subject given when the sheet opened goes along.
    const QString subject = m_subjects.isEmpty() ? m_chosen : shownSubject();
    finish(send(trimmedTitle, trimmedMessage, subject));
}

QCoro::Task<> NewTicketForm::send(QString title, QString message, QString subject)
{
    // Either object may be gone when the reply arrives, so both are tested after the await. The
    // ticket list is invalidated even if the form has closed by then.
    const QPointer<NewTicketForm> self(this);
    const QPointer<ProviderContainer> holders(&container());
    try {
        const Ticket ticket = co_await holders->read(supportRepositoryProvider)->createTicket(title, message, subject);
        if (holders)
            holders->invalidate(ticketsProvider);
        if (self && self->m_shown)
            emit self->created(double(ticket.id));
    } catch (const ApiException& refused) {
        if (self && self->m_shown)
            CvSnackBar::instance().show(refused.message());
    }
}

} // namespace lirafon
