// Would look for new notifications while the client is in use and show them as system
// notifications. While running it follows the application's state, and a return to the
// foreground (the window active again) runs a check; on this desktop a check finds nothing to
// show: it sends no request, starts no timer and writes no preference.
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

namespace lirafon {

class PreferenceStore;
class PushService;
class SupportRepository;

// The id of the last notification shown as a system notification.
inline constexpr char kPushLastShownIdKey[] = "cv_push_last_shown_id";

class NotificationPoller : public QObject {
    Q_OBJECT

public:
    // The repository and the push service are what a check showing system notifications would
    // use; a check here needs neither.
    NotificationPoller(std::shared_ptr<SupportRepository> repository, std::shared_ptr<PushService> push,
                       std::shared_ptr<PreferenceStore> preferences);

    bool running() const { return m_running; }

    // Follows the application's state and checks once; nothing when already running.
    void start();
    // Stops following the application's state; nothing when not running.
    void stop();
    // Forgets the last notification shown (a sign-out), so the next user starts afresh.
    QCoro::Task<> reset();
    QCoro::Task<> check();

signals:
    // A check has run.
    void checked();

private:
    std::shared_ptr<SupportRepository> m_repository;
    std::shared_ptr<PushService> m_push;
    std::shared_ptr<PreferenceStore> m_preferences;
    QMetaObject::Connection m_lifecycle;
    bool m_running = false;
};

} // namespace lirafon
