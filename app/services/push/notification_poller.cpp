/*
 * Runs a check when polling starts and again each time the application becomes active, with
 * m_running guarding against a second connection.
 */
#include "notification_poller.h"

#include "core/storage/preference_store.h"
#include "core/utils/uncaught_errors.h"

#include <QGuiApplication>

namespace lirafon {

NotificationPoller::NotificationPoller(std::shared_ptr<SupportRepository> repository, std::shared_ptr<PushService> push,
                                       std::shared_ptr<PreferenceStore> preferences)
    : m_repository(std::move(repository)), m_push(std::move(push)), m_preferences(std::move(preferences))
{
}

void NotificationPoller::start()
{
    if (m_running)
        return;
    m_running = true;
    m_lifecycle = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            detach(check());
    });
    // The signal reports only changes, so an application that is already active needs this first
    // check.
    detach(check());
}

void NotificationPoller::stop()
{
    if (!m_running)
        return;
    m_running = false;
    disconnect(m_lifecycle);
}

QCoro::Task<> NotificationPoller::reset()
{
    m_preferences->remove(QString::fromLatin1(kPushLastShownIdKey));
    co_return;
}

// A QCoro task runs at once up to its first suspension, so checked() is emitted before this
// returns and listeners must connect beforehand.
QCoro::Task<> NotificationPoller::check()
{
    // No system notification can be shown here, so there is nothing to look for.
    emit checked();
    co_return;
}

} // namespace lirafon
