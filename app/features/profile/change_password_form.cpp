/*
 * Checks the typed fields, sends the change and reports the outcome. submit() checks before
 * begin(), so input that fails never makes the form busy, and finish() takes over the running
 * task. After the wait, send() touches the form only if it still exists with its sheet open.
 */
#include "change_password_form.h"

#include "account_texts.h"

#include "core/network/api_exception.h"
#include "providers/support_providers.h"
#include "widgets/snack_bar.h"

namespace lirafon {

using namespace account_texts;

ChangePasswordForm::ChangePasswordForm(QObject* parent)
    : ScreenState(parent)
{
}

bool ChangePasswordForm::check(const QString& current, const QString& next, const QString& repeated)
{
    // All three are judged each time, so every message shows at once and a corrected field loses
    // its old one.
    m_currentError = current.isEmpty() ? QString::fromUtf8(kCurrentPasswordMissing) : QString();
    // The size counts UTF-16 units: 5 letters fail, 6 pass.
    m_newError = next.size() < kShortestPassword ? QString::fromUtf8(kPasswordTooShort) : QString();
    m_repeatError = repeated != next ? QString::fromUtf8(kPasswordsDiffer) : QString();
    emit errorsChanged();
    return m_currentError.isEmpty() && m_newError.isEmpty() && m_repeatError.isEmpty();
}

void ChangePasswordForm::submit(const QString& current, const QString& next, const QString& repeated)
{
    if (busy() || !hasContainer())
        return;
    if (!check(current, next, repeated) || !begin())
        return;
    finish(send(current, next));
}

// The texts are copies, since the caller's references may end during the wait. Only ApiException
// is handled; other exceptions leave with the task.
QCoro::Task<> ChangePasswordForm::send(QString current, QString next)
{
    const QPointer<ChangePasswordForm> self(this);
    const std::shared_ptr<SupportRepository> repository = container().read(supportRepositoryProvider);
    try {
        auto changing = repository->changePassword(current, next);
        co_await changing;
    } catch (const ApiException& refused) {
        if (self && self->m_shown)
            CvSnackBar::instance().show(refused.message());
        co_return;
    }
    if (!self || !self->m_shown)
        co_return;
    emit self->changed();
    CvSnackBar::instance().show(QString::fromUtf8(kPasswordChanged));
}

} // namespace lirafon
