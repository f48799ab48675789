// Everything the account area sends to the service apart from signing in: support tickets and their
// threads, the in-app notifications, the account's devices and their sign-out, and the account
// edits (profile, picture, password, deletion). Stateless and thin: arguments go out as given
// (callers trim and check them), every request carries the session, failures reach the caller as
// ApiException and a reply of the wrong shape as JsonTypeError. Ticket and notification ids go into
// paths as decimal integers.
#pragma once

#include "data/models/app_notification.h"
#include "data/models/app_user.h"
#include "data/models/ticket.h"
#include "data/models/user_device.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace lirafon {

class ApiClient;

// What the edit-profile form sends; `email` is left out of the request when it is none (the
// service then keeps the stored address).
struct ProfileEdit {
    QString displayName;
    QString nickname;
    QString description;
    QString city;
    std::optional<QString> email;
    bool isPublic = false;
};

class SupportRepository : public std::enable_shared_from_this<SupportRepository> {
public:
    static std::shared_ptr<SupportRepository> create(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<Ticket>> tickets();
    QCoro::Task<Ticket> ticket(qint64 id);
    QCoro::Task<Ticket> createTicket(QString title, QString message, QString subject);
    // The whole thread after the reply.
    QCoro::Task<QList<TicketMessage>> reply(qint64 id, QString message);
    QCoro::Task<Ticket> closeTicket(qint64 id);
    // Each subject in its text form, whatever JSON type the service sent.
    QCoro::Task<QStringList> ticketSubjects();

    // The first page only, with the unread count the service reports.
    QCoro::Task<NotificationsState> notifications();
    // How many the service marked.
    QCoro::Task<qint64> markAllRead();
    QCoro::Task<> markRead(qint64 id);

    // In the service's order; the device whose id the service names as current is marked so, and
    // a device the service marks current stays so.
    QCoro::Task<QList<UserDevice>> devices();
    QCoro::Task<> logoutDevice(QString deviceId);
    QCoro::Task<> logoutAll();

    QCoro::Task<AppUser> updateProfile(ProfileEdit edit);
    // The new picture's address.
    QCoro::Task<QString> uploadAvatar(QByteArray bytes, QString fileName);
    // The picture's address after the removal (the service's default, or "").
    QCoro::Task<QString> removeAvatar();
    QCoro::Task<> changePassword(QString current, QString next);
    QCoro::Task<> deleteAccount(QString password);

private:
    explicit SupportRepository(std::shared_ptr<ApiClient> client);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace lirafon
