/*
 * Deletes the account once it is acknowledged and a password is typed, then clears what the client
 * kept and signs out. The form may vanish during the request, so send() works from guarded
 * pointers: the container decides whether the clean-up goes on, the form whether anything is
 * shown.
 */
#include "delete_account_form.h"

#include "account_texts.h"

#include "core/network/api_exception.h"
#include "core/router/locations.h"
#include "core/router/router.h"
#include "core/state/root_providers.h"
#include "core/storage/preference_store.h"
#include "providers/auth_controller.h"
#include "providers/support_providers.h"
#include "providers/taste_picker_done.h"
#include "widgets/snack_bar.h"

namespace lirafon {

using namespace account_texts;

DeleteAccountForm::DeleteAccountForm(QObject* parent)
    : ScreenState(parent)
{
    // A running request changes whether submitting is possible, so the busy signal is passed on as
    // canSubmitChanged.
    connect(this, &ScreenState::busyChanged, this, &DeleteAccountForm::canSubmitChanged);
}

void DeleteAccountForm::setAcknowledged(bool acknowledged)
{
    if (m_acknowledged == acknowledged)
        return;
    m_acknowledged = acknowledged;
    emit acknowledgedChanged();
    emit canSubmitChanged();
}

void DeleteAccountForm::submit(const QString& password)
{
    if (!canSubmit() || !hasContainer())
        return;
    if (password.isEmpty()) {
        CvSnackBar::instance().show(QString::fromUtf8(kDeletePasswordMissing));
        return;
    }
    if (begin())
        finish(send(password));
}

QCoro::Task<> DeleteAccountForm::send(QString password)
{
    const QPointer<DeleteAccountForm> self(this);
    const QPointer<ProviderContainer> holders(&container());
    const std::shared_ptr<SupportRepository> repository = holders->read(supportRepositoryProvider);
    // Read before the request, as the sign-in may have changed by the time it returns.
    const std::optional<qint64> userId = holders->read(authProvider).userId();
    try {
        auto deleting = repository->deleteAccount(password);
        co_await deleting;
    } catch (const ApiException& refused) {
        if (self && self->m_shown)
            CvSnackBar::instance().show(refused.message());
        co_return;
    }
    // The account is gone at this point, so a closed sheet does not stop the clean-up and
    // sign-out.
    if (!holders)
        co_return;
    // What the client kept for the account goes with it; signing out takes the listening.
    if (userId) {
        try {
            // Done before signing out, with the id saved above.
            taste_picker::forget(*holders->read(prefsProvider), *userId);
        } catch (const PreferenceWriteError&) {
            // Only a mark that skips a question; the sign-out goes on.
        }
    }
    auto signingOut = holders->read(authProvider.notifier())->signOut();
    co_await signingOut;
    // Signing out is a second wait, so all the guards are tested again. Without an open sheet the
    // user stays on the current page.
    if (!self || !self->m_shown || !holders)
        co_return;
    emit self->deleted();
    // Reached through the local pointer, not the form, which a handler of deleted() may have
    // closed.
    holders->read(routerProvider)->go(Locations::home());
}

} // namespace lirafon
