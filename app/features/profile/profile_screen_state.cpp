/*
 * Runs the account page's refresh and sign-out as detached coroutines, each started by a plain
 * method that first checks for a container. What a coroutine needs after a wait is held in a
 * QPointer and tested again, since the page may close meanwhile.
 */
#include "profile_screen_state.h"

#include "profile_texts.h"

#include "providers/auth_controller.h"
#include "providers/notifications_controller.h"
#include "core/router/locations.h"
#include "core/router/router.h"
#include "core/utils/uncaught_errors.h"
#include "widgets/confirm_dialog.h"

namespace lirafon {

ProfileScreenState::ProfileScreenState(QObject* parent)
    : ScreenState(parent)
{
}

void ProfileScreenState::setRefreshing(bool refreshing)
{
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    emit refreshingChanged();
}

void ProfileScreenState::refresh()
{
    // A second pull during a running refresh is dropped, so one refreshAll runs at a time.
    if (m_refreshing || !hasContainer())
        return;
    setRefreshing(true);
    detach(refreshAll());
}

QCoro::Task<> ProfileScreenState::refreshAll()
{
    const QPointer<ProfileScreenState> self(this);
    const QPointer<ProviderContainer> holders(&container());
    std::exception_ptr failure;
    try {
        co_await holders->read(authProvider.notifier())->refreshSignedInUser();
    } catch (...) {
        // Kept rather than thrown here, so that the notifications are still invalidated and the
        // flag is cleared before the failure is rethrown to detach.
        failure = std::current_exception();
    }
    if (holders)
        holders->invalidate(notificationsProvider);
    if (self)
        self->setRefreshing(false);
    if (failure)
        std::rethrow_exception(failure);
}

void ProfileScreenState::confirmLogout(QQuickItem* screen)
{
    if (hasContainer())
        detach(logout(screen));
}

QCoro::Task<> ProfileScreenState::logout(QPointer<QQuickItem> screen)
{
    using namespace profile_texts;
    const QPointer<ProviderContainer> holders(&container());
    const bool confirmed = co_await confirmDialog(screen, QString::fromUtf8(kLogoutTitle), QString::fromUtf8(kLogoutMessage),
                                                  QString::fromUtf8(kLogoutConfirm), true);
    // A screen that went away while the question was open counts as a refusal, even if confirmed.
    if (!confirmed || !screen || !holders)
        co_return;
    co_await holders->read(authProvider.notifier())->signOut();
    if (screen && holders)
        holders->read(routerProvider)->go(Locations::home());
}

} // namespace lirafon
