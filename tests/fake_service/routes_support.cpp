// Support and the account's devices: the user's tickets with their threads, the ticket subjects,
// the in-app notifications, the devices signed in to the account and signing them out. Tickets,
// notifications and demo devices come from the "support" fixture, each with its owner's
// "user_id" (kept from the client); the devices of the open sessions are added to the demo ones.
// Test controls close a ticket as support would and add a notification.
#include "accounts.h"
#include "fake_service.h"
#include "jalali.h"

#include <QDateTime>

#include <algorithm>
#include <optional>

namespace fake {

namespace {

// The routes compare this key to pick out a user's own items and drop it in shown() and
// shownDevice(). The replies of the two test controls keep it.
const QString kUserId = QStringLiteral("user_id");
// Put on a new ticket and again after each reply by the user, so the label returns to waiting
// whenever the user wrote last.
const QString kWaitingLabel = QStringLiteral("در انتظار پاسخ");
const QString kClosedLabel = QStringLiteral("بسته شده");
const QString kTicketMissing = QStringLiteral("تیکت پیدا نشد.");
const QString kDeviceMissing = QStringLiteral("این دستگاه پیدا نشد.");

// Taken in UTC, so the text ends in Z. Qt::ISODate leaves out milliseconds, so two changes within
// one second can carry the same time.
QString isoNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// The "support" fixture: {subjects, tickets, notifications, devices}.
class Support {
public:
    // m_data is a snapshot of the fixture taken here. An instance does not see what another one
    // writes later, so each operation builds its own, reads, changes and writes back before
    // anything else touches the fixture.
    explicit Support(FakeService& service)
        : m_service(service)
        , m_data(service.fixture(QStringLiteral("support")).toObject())
    {
    }

    // Returns a copy, and an empty array when the list is missing. A change to the result reaches
    // the fixture only through setList().
    QJsonArray list(const char* name) const { return m_data.value(QLatin1String(name)).toArray(); }
    void setList(const char* name, const QJsonArray& items)
    {
        // The list is replaced in the snapshot first, because setFixture() is handed the whole
        // object and not only this list.
        m_data.insert(QLatin1String(name), items);
        m_service.setFixture(QStringLiteral("support"), m_data);
    }
    // The index in the list of the user's item with that id, or -1.
    qsizetype find(const char* name, int user, qint64 id) const
    {
        // Both owner and id must match, so another user's item looks the same as one that does not
        // exist. The index fits only the list as it stands in this snapshot; adding an item in
        // front shifts it.
        const QJsonArray items = list(name);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QJsonObject item = items.at(i).toObject();
            if (item.value(kUserId).toInt() == user && item.value(QStringLiteral("id")).toInteger() == id)
                return i;
        }
        return -1;
    }
    // Looks at the items of all users, so ids are unique within the list and not just per user.
    // Ids 3, 7 and 5 give 8; an empty list gives 1.
    qint64 nextId(const char* name) const
    {
        qint64 id = 0;
        for (const QJsonValue& item : list(name))
            id = std::max(id, item.toObject().value(QStringLiteral("id")).toInteger());
        return id + 1;
    }

private:
    FakeService& m_service;
    QJsonObject m_data;
};

// An item as its owner sees it: without the owner, picture paths as addresses of this service.
QJsonObject shown(QJsonObject item, const Request& request)
{
    // The object came in by value, so removing the owner and rewriting paths here leaves the
    // stored item as it was.
    item.remove(kUserId);
    for (const char* key : {"image", "avatar"}) {
        // Only a path that starts with a slash gets the site in front. A full address stays as it
        // is, and a missing key reads as an empty string, so no key is added for it.
        const QString path = item.value(QLatin1String(key)).toString();
        if (path.startsWith(u'/'))
            item.insert(QLatin1String(key), siteOf(request) + path);
    }
    if (item.contains(QStringLiteral("messages"))) {
        QJsonArray messages;
        // Messages have an avatar of their own, so each goes through the same function. The check
        // above keeps an item without a thread from gaining an empty one, and it also ends the
        // recursion.
        for (const QJsonValue& message : item.value(QStringLiteral("messages")).toArray())
            messages.append(shown(message.toObject(), request));
        item.insert(QStringLiteral("messages"), messages);
    }
    return item;
}

// Keeps the order of the list. An item without an owner reads as user 0, which the routes never
// pass in, so it is shown to nobody.
QJsonArray shownOf(const QJsonArray& items, int user, const Request& request)
{
    QJsonArray result;
    for (const QJsonValue& item : items) {
        if (item.toObject().value(kUserId).toInt() == user)
            result.append(shown(item.toObject(), request));
    }
    return result;
}

// A missing or non-numeric id becomes -1 and is passed on to find() like any other, so "abc" needs
// no error path of its own and ends in the usual 404 when no item has the id -1.
qint64 idParam(const Request& request)
{
    bool number = false;
    const qint64 id = request.params.value(QStringLiteral("id")).toLongLong(&number);
    return number ? id : -1;
}

// The author's name and avatar are copied into the message as they are now, so a later change to
// the profile does not alter older messages. When the account is not found both are empty strings.
// The avatar is stored as the account has it; shown() adds the site on the way out.
QJsonObject userMessage(FakeService& service, int user, qint64 id, const QString& text)
{
    const Accounts accounts(service);
    const qsizetype account = accounts.findId(user);
    const QJsonObject author = account >= 0 ? accounts.user(account) : QJsonObject();
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("message"), text},
                       {QStringLiteral("is_admin"), false},
                       {QStringLiteral("author"), author.value(QStringLiteral("display_name")).toString()},
                       {QStringLiteral("avatar"), author.value(QStringLiteral("avatar")).toString()},
                       {QStringLiteral("created_at"), isoNow()},
                       {QStringLiteral("date_jalali"), jalaliDateTime(QDateTime::currentDateTimeUtc())}};
}

// Runs through the threads of all tickets given, so a message id is unique across tickets and not
// only within its thread. If the highest ids in two threads are 4 and 9, the next is 10. It must
// be asked before the new message is added.
qint64 nextMessageId(const QJsonArray& tickets)
{
    qint64 id = 0;
    for (const QJsonValue& ticket : tickets) {
        for (const QJsonValue& message : ticket.toObject().value(QStringLiteral("messages")).toArray())
            id = std::max(id, message.toObject().value(QStringLiteral("id")).toInteger());
    }
    return id + 1;
}

Reply tickets(FakeService& service, const Request& request, int user)
{
    QJsonArray items = shownOf(Support(service).list("tickets"), user, request);
    // The list carries no threads.
    for (QJsonValueRef item : items) {
        // toObject() gives a copy, so the shortened ticket has to be assigned back to the array
        // element. The array itself is local to this reply, and the stored threads stay.
        QJsonObject ticket = item.toObject();
        ticket.remove(QStringLiteral("messages"));
        item = ticket;
    }
    return ok(QJsonObject{{QStringLiteral("items"), items}});
}

Reply ticket(FakeService& service, const Request& request, int user)
{
    const Support support(service);
    // The index is used on the same Support below, so it is sure to fit the list it was found in.
    const qsizetype index = support.find("tickets", user, idParam(request));
    if (index < 0)
        return failure(404, QStringLiteral("not_found"), kTicketMissing);
    return ok(shown(support.list("tickets").at(index).toObject(), request));
}

Reply createTicket(FakeService& service, const Request& request, int user)
{
    // Both texts are trimmed before the check, so a title of spaces alone is refused, and the
    // refusal comes before anything is stored. A subject that is not sent is stored as an empty
    // string.
    const QString title = request.json.value(QStringLiteral("title")).toString().trimmed();
    const QString message = request.json.value(QStringLiteral("message")).toString().trimmed();
    if (title.isEmpty() || message.isEmpty())
        return failure(422, QStringLiteral("invalid_ticket"), QStringLiteral("عنوان و شرح تیکت را بنویسید."));
    Support support(service);
    QJsonArray tickets = support.list("tickets");
    // The Jalali date is that of the day at UTC+3:30, not of the UTC day. At 21:00 UTC it is
    // already 00:30 there, so the ticket gets the next day's date, while created_at stays in UTC.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QJsonObject ticket{
        {QStringLiteral("id"), support.nextId("tickets")},
        {kUserId, user},
        {QStringLiteral("subject"), request.json.value(QStringLiteral("subject")).toString()},
        {QStringLiteral("title"), title},
        {QStringLiteral("status"), QStringLiteral("open")},
        {QStringLiteral("status_label"), kWaitingLabel},
        {QStringLiteral("is_closed"), false},
        {QStringLiteral("is_answered"), false},
        {QStringLiteral("created_at"), isoNow()},
        {QStringLiteral("updated_at"), isoNow()},
        {QStringLiteral("date_jalali"), jalaliDate(now.toOffsetFromUtc(3 * 3600 + 30 * 60).date())},
        {QStringLiteral("messages"), QJsonArray{userMessage(service, user, nextMessageId(tickets), message)}},
    };
    // New tickets go in front, so the list runs from newest to oldest as far as this route fills
    // it. Both new ids were worked out from the list without this ticket.
    tickets.prepend(ticket);
    support.setList("tickets", tickets);
    return ok(shown(ticket, request));
}

Reply replyToTicket(FakeService& service, const Request& request, int user)
{
    Support support(service);
    // The checks run in the order missing, closed, empty text, so an empty reply to a closed
    // ticket is answered with 409 and not 422. Nothing is written until all three have passed.
    const qsizetype index = support.find("tickets", user, idParam(request));
    if (index < 0)
        return failure(404, QStringLiteral("not_found"), kTicketMissing);
    QJsonArray tickets = support.list("tickets");
    QJsonObject ticket = tickets.at(index).toObject();
    if (ticket.value(QStringLiteral("is_closed")).toBool())
        return failure(409, QStringLiteral("ticket_closed"), QStringLiteral("این تیکت بسته شده و دیگر پاسخ نمی‌پذیرد."));
    const QString text = request.json.value(QStringLiteral("message")).toString().trimmed();
    if (text.isEmpty())
        return failure(422, QStringLiteral("empty_message"), QStringLiteral("متن پاسخ را بنویسید."));
    // The thread, the ticket and the list are copies nested in one another. Each has to be put
    // back into the next one out, ending with setList(), or the new message is lost.
    QJsonArray messages = ticket.value(QStringLiteral("messages")).toArray();
    messages.append(userMessage(service, user, nextMessageId(tickets), text));
    ticket.insert(QStringLiteral("messages"), messages);
    // A reply by the user undoes an earlier answer: the ticket counts as unanswered and waiting
    // again. Its status and its place in the list do not change.
    ticket.insert(QStringLiteral("is_answered"), false);
    ticket.insert(QStringLiteral("status_label"), kWaitingLabel);
    ticket.insert(QStringLiteral("updated_at"), isoNow());
    tickets.replace(index, ticket);
    support.setList("tickets", tickets);
    // Only the thread is sent back, not the ticket. It still goes through shown() so that the
    // avatars get full addresses.
    return ok(QJsonObject{{QStringLiteral("messages"), shown(ticket, request).value(QStringLiteral("messages"))}});
}

// Closes the ticket; none when the user has no ticket of that id.
std::optional<QJsonObject> close(FakeService& service, int user, qint64 id)
{
    // Closing a closed ticket is no error: the same values are written again and only updated_at
    // moves on.
    Support support(service);
    const qsizetype index = support.find("tickets", user, id);
    if (index < 0)
        return std::nullopt;
    QJsonArray tickets = support.list("tickets");
    QJsonObject ticket = tickets.at(index).toObject();
    ticket.insert(QStringLiteral("status"), QStringLiteral("closed"));
    ticket.insert(QStringLiteral("status_label"), kClosedLabel);
    ticket.insert(QStringLiteral("is_closed"), true);
    ticket.insert(QStringLiteral("updated_at"), isoNow());
    tickets.replace(index, ticket);
    support.setList("tickets", tickets);
    // This is the stored form, with the owner still in it. closeTicket() passes it through
    // shown(), while the test control answers with it as it is.
    return ticket;
}

Reply closeTicket(FakeService& service, const Request& request, int user)
{
    const std::optional<QJsonObject> ticket = close(service, user, idParam(request));
    if (!ticket)
        return failure(404, QStringLiteral("not_found"), kTicketMissing);
    return ok(shown(*ticket, request));
}

Reply notifications(FakeService& service, const Request& request, int user)
{
    const QJsonArray items = shownOf(Support(service).list("notifications"), user, request);
    // A notification without is_read counts as unread, which agrees with markRead(), where a
    // missing flag also reads as false.
    const auto unread = std::count_if(items.begin(), items.end(), [](const QJsonValue& item) {
        return !item.toObject().value(QStringLiteral("is_read")).toBool();
    });
    // All of the user's notifications go out as one page, so the paging fields are fixed at 1 and
    // the total is simply the number of items in the reply.
    return ok(QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("unread"), qint64(unread)}},
              QJsonObject{{QStringLiteral("page"), 1}, {QStringLiteral("total_pages"), 1}, {QStringLiteral("total"), items.size()}});
}

// Marks the user's notifications that `picked` chooses as read; answers how many were unread.
template<class Picked>
qint64 markRead(FakeService& service, int user, const Picked& picked)
{
    Support support(service);
    QJsonArray items = support.list("notifications");
    qint64 marked = 0;
    for (QJsonValueRef entry : items) {
        QJsonObject item = entry.toObject();
        // An item that is already read is skipped, so the count covers real changes only. With
        // five notifications of which two are read, reading all gives 3, and doing it again gives
        // 0.
        if (item.value(kUserId).toInt() != user || !picked(item) || item.value(QStringLiteral("is_read")).toBool())
            continue;
        item.insert(QStringLiteral("is_read"), true);
        // The changed copy must be assigned back through the reference, or the array keeps the
        // unread item.
        entry = item;
        ++marked;
    }
    support.setList("notifications", items);
    return marked;
}

// The demo device as the client sees it: its last activity, kept in the fixture as minutes before
// now, becomes a time.
QJsonObject shownDevice(QJsonObject device)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // take() reads the minutes and removes them in one go, so the client gets only the time. A
    // value of 90 becomes 5400 seconds before now. Since it is worked out per request, a demo
    // device keeps the same apparent age however long the service runs.
    if (device.contains(QStringLiteral("last_seen_minutes_ago")))
        device.insert(QStringLiteral("last_seen"),
                      now.addSecs(-60 * device.take(QStringLiteral("last_seen_minutes_ago")).toInteger()).toString(Qt::ISODate));
    device.remove(kUserId);
    return device;
}

Reply devices(FakeService& service, const Request& request, int user)
{
    QJsonArray devices;
    QStringList signedIn;
    // Devices with an open session come first, and their ids are collected so that the demo loop
    // below can leave out a demo device with the same id.
    for (const SignedInDevice& session : service.sessions().devicesOf(user)) {
        signedIn.append(session.deviceId);
        devices.append(QJsonObject{
            {QStringLiteral("device_id"), session.deviceId},
            {QStringLiteral("platform"), session.device.value(QStringLiteral("platform")).toString()},
            {QStringLiteral("device_name"), session.device.value(QStringLiteral("device_name")).toString()},
            {QStringLiteral("app_version"), session.device.value(QStringLiteral("app_version")).toString()},
            {QStringLiteral("active"), true},
            {QStringLiteral("last_seen"), isoNow()},
            {QStringLiteral("created_at"), session.signedInAt.toString(Qt::ISODate)},
        });
    }
    for (const QJsonValue& device : Support(service).list("devices")) {
        const QJsonObject object = device.toObject();
        // A demo device that was signed out still appears here, with active set to false. One that
        // shares its id with an open session is left out in favour of the session's entry.
        if (object.value(kUserId).toInt() == user && !signedIn.contains(object.value(QStringLiteral("device_id")).toString()))
            devices.append(shownDevice(object));
    }
    // The current id is empty when the session was opened without a device id.
    return ok(QJsonObject{{QStringLiteral("devices"), devices},
                          {QStringLiteral("current"), service.sessions().deviceOf(request.bearer)}});
}

// Ends the user's demo devices that `ends` picks; answers whether there was one.
template<class Ends>
bool endDemoDevices(FakeService& service, int user, const Ends& ends)
{
    Support support(service);
    QJsonArray devices = support.list("devices");
    bool ended = false;
    for (QJsonValueRef entry : devices) {
        QJsonObject device = entry.toObject();
        // A device that is already inactive still counts as found, so signing out the same demo
        // device twice succeeds both times.
        if (device.value(kUserId).toInt() != user || !ends(device))
            continue;
        // The device is marked and not removed, so it stays in the list that devices() sends.
        device.insert(QStringLiteral("active"), false);
        entry = device;
        ended = true;
    }
    support.setList("devices", devices);
    return ended;
}

// Signs this session out, or, with the id of another of the user's devices, that device.
Reply logout(FakeService& service, const Request& request, int user)
{
    const QString target = request.json.value(QStringLiteral("device_id")).toString();
    // Without a device id, or with the id of the asking session, the session is closed by its
    // token. This also covers a session that has no device id and could not be named by one.
    if (target.isEmpty() || target == service.sessions().deviceOf(request.bearer)) {
        service.sessions().close(request.bearer);
        return ok(QJsonValue::Null);
    }
    // Both kinds are ended before either result is looked at, because one id can belong to an open
    // session and a demo device alike. Joining the two calls with || would skip the demo device
    // whenever a session was found.
    const bool sessions = service.sessions().closeDevice(user, target);
    const bool demo = endDemoDevices(service, user, [&target](const QJsonObject& device) {
        return device.value(QStringLiteral("device_id")).toString() == target;
    });
    if (!sessions && !demo)
        return failure(404, QStringLiteral("not_found"), kDeviceMissing);
    return ok(QJsonValue::Null);
}

Reply logoutAll(FakeService& service, int user)
{
    // This takes in the session that asks, so its own access token is refused from the next
    // request on. Having nothing else to end is no error.
    service.sessions().closeUser(user);
    endDemoDevices(service, user, [](const QJsonObject&) { return true; });
    return ok(QJsonValue::Null);
}

} // namespace

// The handlers keep a reference to the service, so it must outlive them. The test controls at the
// end do not pass through the sign-in check; they name their user in the body.
void registerSupportRoutes(FakeService& service)
{
    // Every route here is the signed-in user's own.
    const auto route = [&service](const char* method, const char* pattern,
                                  std::function<Reply(const Request&, int user)> handler) {
        // The handler is captured by value because the parameter is gone once this lambda returns,
        // while the route is called later.
        service.route(QString::fromLatin1(method), QString::fromLatin1(pattern), [&service, handler](const Request& request) {
            // userOf() gives 0 for a missing, unknown or expired token, so a handler is never
            // called with user 0.
            const int user = service.sessions().userOf(request.bearer);
            return user == 0 ? loginRequired() : handler(request, user);
        });
    };
    route("GET", "/tickets", [&service](const Request& request, int user) { return tickets(service, request, user); });
    route("POST", "/tickets", [&service](const Request& request, int user) { return createTicket(service, request, user); });
    // The subjects have no owner and are the same for every user, so they are sent without
    // shownOf().
    route("GET", "/tickets/subjects", [&service](const Request&, int) {
        return ok(QJsonObject{{QStringLiteral("items"), Support(service).list("subjects")}});
    });
    route("GET", "/tickets/{id}", [&service](const Request& request, int user) { return ticket(service, request, user); });
    route("POST", "/tickets/{id}/reply",
          [&service](const Request& request, int user) { return replyToTicket(service, request, user); });
    route("POST", "/tickets/{id}/close",
          [&service](const Request& request, int user) { return closeTicket(service, request, user); });

    route("GET", "/notifications",
          [&service](const Request& request, int user) { return notifications(service, request, user); });
    route("POST", "/notifications/read-all", [&service](const Request&, int user) {
        return ok(QJsonObject{{QStringLiteral("count"), markRead(service, user, [](const QJsonObject&) { return true; })}});
    });
    route("POST", "/notifications/{id}/read", [&service](const Request& request, int user) {
        const qint64 id = idParam(request);
        // markRead() gives 0 both for an unknown id and for a notification already read. Looking
        // the item up first tells them apart: the first is a 404, the second a success.
        if (Support(service).find("notifications", user, id) < 0)
            return failure(404, QStringLiteral("not_found"), QStringLiteral("اعلان پیدا نشد."));
        markRead(service, user, [id](const QJsonObject& item) { return item.value(QStringLiteral("id")).toInteger() == id; });
        return ok(QJsonValue::Null);
    });

    route("GET", "/devices", [&service](const Request& request, int user) { return devices(service, request, user); });
    route("POST", "/auth/logout", [&service](const Request& request, int user) { return logout(service, request, user); });
    route("POST", "/auth/logout-all", [&service](const Request&, int user) { return logoutAll(service, user); });

    // {id, user_id? (1)}: support closes the ticket.
    service.addControl(QStringLiteral("/close-ticket"), [&service](const Request& request) {
        // The default of 1 applies when user_id is missing or not a number. A missing id reads as
        // 0.
        const std::optional<QJsonObject> ticket = close(service, request.json.value(kUserId).toInt(1),
                                                        request.json.value(QStringLiteral("id")).toInteger());
        return ticket ? ok(*ticket) : failure(404, QStringLiteral("not_found"), kTicketMissing);
    });
    // {user_id? (1), title, message?, type?, image?, deeplink?}: a new unread notification, first.
    service.addControl(QStringLiteral("/notification"), [&service](const Request& request) {
        Support support(service);
        // Starts from the whole body, so the fields sent are kept as they are. The ones set below
        // come after it and win: a body with is_read true still gives an unread notification.
        QJsonObject item = request.json;
        item.insert(QStringLiteral("id"), support.nextId("notifications"));
        item.insert(kUserId, request.json.value(kUserId).toInt(1));
        item.insert(QStringLiteral("is_read"), false);
        item.insert(QStringLiteral("created_at"), isoNow());
        item.insert(QStringLiteral("date_jalali"), jalaliDateTime(QDateTime::currentDateTimeUtc()));
        QJsonArray items = support.list("notifications");
        // The id above comes from the same snapshot as this list, before the item is added.
        // Putting it in front makes it the first one that notifications() sends.
        items.prepend(item);
        support.setList("notifications", items);
        return ok(item);
    });
}

} // namespace fake
