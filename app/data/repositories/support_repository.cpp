/*
 * Covers the account side of the service: support tickets, notifications, the user's devices, the
 * profile and its avatar, the password and deleting the account. A call sends one request and
 * either turns the reply's data object into its result or just waits for the answer, so that a
 * failure still reaches the caller. The coroutines keep the repository alive by a shared pointer
 * in their frame until they finish, which requires an instance made by create.
 */
#include "support_repository.h"

#include "core/network/api_client.h"
#include "core/network/rest_request.h"
#include "core/utils/json_reader.h"
#include "core/utils/json_text.h"
#include "core/utils/ordered_json.h"

namespace lirafon {

namespace {

// Gives /tickets/7 for ticket 7, the slash coming from the segment; replying and closing append
// their action to it.
QString ticketPath(qint64 id)
{
    return QStringLiteral("/tickets") + pathSegment(id);
}

// The reply's "avatar" in its text form, "" when absent.
QString avatarOf(const ApiResponse& reply)
{
    return jsonText(reply.asMap().value(QStringLiteral("avatar"))).value_or(QString());
}

} // namespace

std::shared_ptr<SupportRepository> SupportRepository::create(std::shared_ptr<ApiClient> client)
{
    return std::shared_ptr<SupportRepository>(new SupportRepository(std::move(client)));
}

SupportRepository::SupportRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<Ticket>> SupportRepository::tickets()
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/tickets"));
    co_return JsonReader(reply.asMap()).records<Ticket>("items");
}

QCoro::Task<Ticket> SupportRepository::ticket(qint64 id)
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(ticketPath(id));
    co_return Ticket::fromJson(reply.asMap());
}

QCoro::Task<Ticket> SupportRepository::createTicket(QString title, QString message, QString subject)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("title"), title},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("subject"), subject}};
    const ApiResponse reply = co_await m_client->post(QStringLiteral("/tickets"), std::move(body));
    co_return Ticket::fromJson(reply.asMap());
}

// The result is the messages list of the reply, not a single record for the message sent.
QCoro::Task<QList<TicketMessage>> SupportRepository::reply(qint64 id, QString message)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("message"), message}};
    const ApiResponse reply = co_await m_client->post(ticketPath(id) + QStringLiteral("/reply"), std::move(body));
    co_return JsonReader(reply.asMap()).records<TicketMessage>("messages");
}

QCoro::Task<Ticket> SupportRepository::closeTicket(qint64 id)
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->post(ticketPath(id) + QStringLiteral("/close"));
    co_return Ticket::fromJson(reply.asMap());
}

QCoro::Task<QStringList> SupportRepository::ticketSubjects()
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/tickets/subjects"));
    co_return JsonReader(reply.asMap()).anyTexts("items");
}

QCoro::Task<NotificationsState> SupportRepository::notifications()
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/notifications"), RestQuery().add("page", qint64(1)).toUrlQuery());
    const JsonReader data(reply.asMap());
    // Just page 1 was asked for, and unread is the service's own figure, not a count of the items
    // read, so the two need not agree.
    co_return NotificationsState{data.records<AppNotification>("items"), data.integer("unread")};
}

QCoro::Task<qint64> SupportRepository::markAllRead()
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->post(QStringLiteral("/notifications/read-all"));
    co_return JsonReader(reply.asMap()).integer("count");
}

// The content of the reply is dropped, so a caller that shows an unread count has to get the new
// one in another way.
QCoro::Task<> SupportRepository::markRead(qint64 id)
{
    const auto self = shared_from_this();
    co_await m_client->post(QStringLiteral("/notifications") + pathSegment(id) + QStringLiteral("/read"));
}

QCoro::Task<QList<UserDevice>> SupportRepository::devices()
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/devices"));
    const JsonReader data(reply.asMap());
    // The reply names the current device once, beside the list, so the mark has to be put on the
    // matching entry here.
    const QString current = jsonText(data.value("current")).value_or(QString());
    QList<UserDevice> devices = data.records<UserDevice>("devices");
    // Without this check, a reply that names no current device would mark an entry whose id is
    // empty.
    if (!current.isEmpty()) {
        // The entries are taken by reference because the marked one has to replace the old one in
        // the list. The loop does not stop at a match: two entries with the same id would both be
        // marked.
        for (UserDevice& device : devices) {
            if (device.deviceId == current)
                device = device.asCurrent();
        }
    }
    co_return devices;
}

QCoro::Task<> SupportRepository::logoutDevice(QString deviceId)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("device_id"), deviceId}};
    co_await m_client->post(QStringLiteral("/auth/logout"), std::move(body));
}

QCoro::Task<> SupportRepository::logoutAll()
{
    const auto self = shared_from_this();
    co_await m_client->post(QStringLiteral("/auth/logout-all"));
}

// The four texts and is_public are sent on each call, changed or not, so edit must hold the full
// values and not just the changes: a text left empty goes out empty. Only the email may be left
// out.
QCoro::Task<AppUser> SupportRepository::updateProfile(ProfileEdit edit)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("display_name"), edit.displayName},
                           {QStringLiteral("nickname"), edit.nickname},
                           {QStringLiteral("description"), edit.description},
                           {QStringLiteral("city"), edit.city}};
    if (edit.email)
        body.insert(QStringLiteral("email"), *edit.email);
    // Inserted after the optional email, so that is_public comes last in the body with or without
    // it.
    body.insert(QStringLiteral("is_public"), edit.isPublic);
    const ApiResponse reply = co_await m_client->patch(QStringLiteral("/me"), std::move(body));
    co_return AppUser::fromReplyData(reply.asMap());
}

QCoro::Task<QString> SupportRepository::uploadAvatar(QByteArray bytes, QString fileName)
{
    const auto self = shared_from_this();
    // The reply is a temporary that lives until avatarOf has returned. One without an avatar gives
    // an empty string, not an error.
    co_return avatarOf(co_await m_client->upload(std::move(bytes), std::move(fileName)));
}

QCoro::Task<QString> SupportRepository::removeAvatar()
{
    const auto self = shared_from_this();
    // The caller gets whatever avatar the reply still names after the removal, and an empty string
    // when it names none.
    co_return avatarOf(co_await m_client->del(QStringLiteral("/me/avatar")));
}

QCoro::Task<> SupportRepository::changePassword(QString current, QString next)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("current_password"), current}, {QStringLiteral("new_password"), next}};
    co_await m_client->post(QStringLiteral("/me/password"), std::move(body));
}

QCoro::Task<> SupportRepository::deleteAccount(QString password)
{
    const auto self = shared_from_this();
    QJsonObject body{{QStringLiteral("password"), password}};
    // The password travels in the body of the DELETE, which keeps it out of the URL.
    co_await m_client->del(QStringLiteral("/account"), std::move(body));
}

} // namespace lirafon
