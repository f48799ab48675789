// The support repository over real HTTP: each operation's request (method, path, query and body,
// keys in the order sent, as the fake service logged them) and what it makes of the reply; empty
// and odd replies; the device the service names as current; the refusals callers branch on.
#include "request_log.h"

#include "api_session.h"
#include "client_harness.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "core/utils/json_reader.h"
#include "data/repositories/support_repository.h"

#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

namespace {

using Call = void (*)(SupportRepository&);

// Sent as the current password when changing the password and when deleting the account. The
// expected bodies of those two rows spell it out again, so a change here must be made there too.
const QString kPassword = QStringLiteral("Lirafon1403!");

// The e-mail has three cases: nullopt leaves the key out, an empty string is sent as "", and a
// text is sent as it is. The markup in the description shows that it travels as typed. The
// expected bodies below repeat these values.
ProfileEdit profile(std::optional<QString> email)
{
    return ProfileEdit{QStringLiteral("سارا ر."), QStringLiteral("سارا"), QStringLiteral("<b>شب</b>"), QStringLiteral("تبریز"),
                       std::move(email), true};
}

} // namespace

// Lets a function pointer be a column of a data table and be fetched again with QFETCH. The macro
// has to stand at global scope, outside any namespace, and before the first use of the type as a
// column.
Q_DECLARE_METATYPE(Call)

class TestSupportRepository : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;

    // Opens a session for the named device straight on the service and stores its tokens before
    // the client is built. Two calls with different ids give two independent clients, each with
    // its own session, which the sign-out test relies on.
    std::shared_ptr<SupportRepository> signedIn(const QString& deviceId = QStringLiteral("dev-this"))
    {
        const auto tokens = freshTokenStorage();
        const QJsonObject session =
            m_service->control(QStringLiteral("session"), {{QStringLiteral("device_id"), deviceId}}).toObject();
        await(tokens->saveTokens(session.value(QStringLiteral("access")).toString(), session.value(QStringLiteral("refresh")).toString()));
        return SupportRepository::create(ApiClient::create(tokens));
    }

    // Takes the newest entry whatever its path, so it must be read right after the call under
    // test, before anything else is sent. An empty log gives an empty object, whose fields read as
    // empty strings.
    QJsonObject lastRequest()
    {
        const QJsonArray requests = m_service->requests();
        return requests.isEmpty() ? QJsonObject() : requests.last().toObject();
    }

    // The route answers 200 with this envelope's data.
    void answer(const QString& path, const QByteArray& data)
    {
        // The data is pasted in as raw JSON, so a row can pass null, an object or a wrong type:
        // null gives {"ok": true, "data": null}.
        failRoute(*m_service, path, 200, "{\"ok\": true, \"data\": " + data + "}");
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void init() { resetService(*m_service); }

    // Each row holds a call and the request it must cause. The lambdas capture nothing, so they
    // convert to Call; the conversion is written out because a cell must have exactly its column's
    // type. The plain literals fit the text columns, since QtTest stores them as QString.
    void eachOperationSendsItsRequest_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("body");

        QTest::newRow("tickets") << Call([](SupportRepository& r) { await(r.tickets()); }) << "GET" << "/tickets" << "" << "";
        QTest::newRow("ticket") << Call([](SupportRepository& r) { await(r.ticket(1037)); }) << "GET" << "/tickets/1037" << "" << "";
        // The spaces around the title stay, and the null subject is sent as an empty string
        // instead of being left out.
        QTest::newRow("create")
            << Call([](SupportRepository& r) { await(r.createTicket(QStringLiteral(" عنوان "), QStringLiteral("شرح"), QString())); })
            << "POST" << "/tickets" << "" << R"({"title":" عنوان ","message":"شرح","subject":""})";
        QTest::newRow("reply") << Call([](SupportRepository& r) { await(r.reply(1042, QStringLiteral("باز هم"))); }) << "POST"
                               << "/tickets/1042/reply" << "" << R"({"message":"باز هم"})";
        QTest::newRow("close") << Call([](SupportRepository& r) { await(r.closeTicket(1042)); }) << "POST"
                               << "/tickets/1042/close" << "" << "";
        QTest::newRow("subjects") << Call([](SupportRepository& r) { await(r.ticketSubjects()); }) << "GET" << "/tickets/subjects"
                                  << "" << "";
        QTest::newRow("notifications, page 1 only") << Call([](SupportRepository& r) { await(r.notifications()); }) << "GET"
                                                    << "/notifications" << "page=1" << "";
        QTest::newRow("mark all read") << Call([](SupportRepository& r) { await(r.markAllRead()); }) << "POST"
                                       << "/notifications/read-all" << "" << "";
        QTest::newRow("mark one read") << Call([](SupportRepository& r) { await(r.markRead(312)); }) << "POST"
                                       << "/notifications/312/read" << "" << "";
        QTest::newRow("devices") << Call([](SupportRepository& r) { await(r.devices()); }) << "GET" << "/devices" << "" << "";
        // The id must belong to a device the service knows, since signing out an unknown one is
        // refused with not_found and the row would end in an exception.
        QTest::newRow("sign a device out")
            << Call([](SupportRepository& r) { await(r.logoutDevice(QStringLiteral("dev-android-91c2"))); }) << "POST"
            << "/auth/logout" << "" << R"({"device_id":"dev-android-91c2"})";
        QTest::newRow("sign every device out") << Call([](SupportRepository& r) { await(r.logoutAll()); }) << "POST"
                                               << "/auth/logout-all" << "" << "";
        // nullopt means that the e-mail is not part of the edit, so the key is absent and the
        // stored address stays.
        QTest::newRow("profile without an e-mail: five keys")
            << Call([](SupportRepository& r) { await(r.updateProfile(profile(std::nullopt))); }) << "PATCH" << "/me" << ""
            << R"({"display_name":"سارا ر.","nickname":"سارا","description":"<b>شب</b>","city":"تبریز","is_public":true})";
        QTest::newRow("profile with an e-mail: six keys, the e-mail fifth")
            << Call([](SupportRepository& r) { await(r.updateProfile(profile(QStringLiteral("s@lirafon.ir")))); }) << "PATCH" << "/me"
            << ""
            << R"({"display_name":"سارا ر.","nickname":"سارا","description":"<b>شب</b>","city":"تبریز","email":"s@lirafon.ir","is_public":true})";
        // The optional holds a value here, although that value is a null QString. Presence decides
        // whether the key is sent, not the text being empty.
        QTest::newRow("profile with an empty e-mail sends it")
            << Call([](SupportRepository& r) { await(r.updateProfile(profile(QString()))); }) << "PATCH" << "/me" << ""
            << R"({"display_name":"سارا ر.","nickname":"سارا","description":"<b>شب</b>","city":"تبریز","email":"","is_public":true})";
        QTest::newRow("remove the picture") << Call([](SupportRepository& r) { await(r.removeAvatar()); }) << "DELETE"
                                            << "/me/avatar" << "" << "";
        // The spaces around the new password belong to it. Trimming them would store another
        // password than the one typed.
        QTest::newRow("change the password, untrimmed")
            << Call([](SupportRepository& r) { await(r.changePassword(kPassword, QStringLiteral(" Tazeh-1234 "))); }) << "POST"
            << "/me/password" << "" << R"({"current_password":"Lirafon1403!","new_password":" Tazeh-1234 "})";
        QTest::newRow("delete the account, the body on DELETE")
            << Call([](SupportRepository& r) { await(r.deleteAccount(kPassword)); }) << "DELETE" << "/account" << ""
            << R"({"password":"Lirafon1403!"})";
    }
    void eachOperationSendsItsRequest()
    {
        QFETCH(Call, call);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QString, body);
        // The service is reset before each row, so closing a ticket or deleting the account in one
        // row leaves nothing behind for the next. Each row therefore needs a session of its own.
        const auto repository = signedIn();
        call(*repository);
        const QJsonObject request = lastRequest();
        QCOMPARE(request.value("method").toString(), method);
        QCOMPARE(request.value("path").toString(), path);
        QCOMPARE(request.value("query").toString(), query);
        // Compared as text, so the order of the keys is part of the check. An operation without a
        // body must log an empty string, not {}.
        QCOMPARE(request.value("body").toString(), body);
        // A signed-in client must send its access token with each of these operations.
        QVERIFY(!request.value("bearer").toString().isEmpty());
    }

    // Runs one story in order on the same session: a ticket is created, answered, closed and then
    // refuses a reply. The counts rest on the demo data as the reset leaves it, and later steps
    // depend on earlier ones.
    void readsWhatTheServiceAnswers()
    {
        const auto repository = signedIn();
        const QList<Ticket> tickets = await(repository->tickets());
        QCOMPARE(tickets.size(), 4);
        QCOMPARE(tickets.at(0).id, 1055);
        QCOMPARE(tickets.at(0).title, QString());

        const Ticket answered = await(repository->ticket(1037));
        QVERIFY(answered.isAnswered);
        QCOMPARE(answered.messages.size(), 4);
        QVERIFY(answered.messages.last().isAdmin);
        QCOMPARE(answered.messages.last().author, QString());

        const Ticket created = await(repository->createTicket(QStringLiteral("صدا"), QStringLiteral("پخش قطع می‌شود"),
                                                              QStringLiteral("دانلود")));
        // 1055 heads the list read above, and the new ticket must be numbered after it.
        QVERIFY(created.id > 1055);
        QCOMPARE(created.subject, QStringLiteral("دانلود"));
        // The text given at creation becomes the first message of the thread, which is why the
        // reply below makes it two.
        QCOMPARE(await(repository->ticket(created.id)).messages.size(), 1);

        // A reply returns the whole thread and not just the new message, which stands last.
        const QList<TicketMessage> thread = await(repository->reply(created.id, QStringLiteral("و باز هم")));
        QCOMPARE(thread.size(), 2);
        QCOMPARE(thread.last().message, QStringLiteral("و باز هم"));

        QVERIFY(await(repository->closeTicket(created.id)).isClosed);
        // The ticket was closed just above, so the service must refuse this reply. The code is
        // checked because callers tell refusals apart by it.
        try {
            await(repository->reply(created.id, QStringLiteral("دیگر نمی‌رسد")));
            QFAIL("a reply to a closed ticket went through");
        } catch (const ApiException& refused) {
            QCOMPARE(refused.code(), QStringLiteral("ticket_closed"));
        }

        const NotificationsState notifications = await(repository->notifications());
        QCOMPARE(notifications.items.size(), 12);
        QCOMPARE(notifications.unread, 10);
        // Returns how many notifications were marked: the 10 unread ones, not all 12 listed. A
        // second read then finds none unread.
        QCOMPARE(await(repository->markAllRead()), 10);
        QCOMPARE(await(repository->notifications()).unread, 0);
    }

    void emptyRepliesGiveEmptyLists_data()
    {
        QTest::addColumn<QByteArray>("data");
        // Three ways of having nothing: data that is null, data without the keys, and keys that
        // are null. None of them may throw.
        QTest::newRow("no data object") << QByteArray("null");
        QTest::newRow("{}") << QByteArray("{}");
        QTest::newRow("items null") << QByteArray(R"({"items": null, "devices": null, "current": null})");
    }
    void emptyRepliesGiveEmptyLists()
    {
        QFETCH(QByteArray, data);
        const auto repository = signedIn();
        answer(QStringLiteral("/tickets"), data);
        answer(QStringLiteral("/tickets/subjects"), data);
        answer(QStringLiteral("/notifications"), data);
        answer(QStringLiteral("/devices"), data);
        // Ticket 5 need not exist, since the canned reply answers for the route.
        answer(QStringLiteral("/tickets/5"), data);
        QVERIFY(await(repository->tickets()).isEmpty());
        QVERIFY(await(repository->ticketSubjects()).isEmpty());
        const NotificationsState notifications = await(repository->notifications());
        QVERIFY(notifications.items.isEmpty());
        QCOMPARE(notifications.unread, 0);
        QVERIFY(await(repository->devices()).isEmpty());
        // Even a single ticket reads as a default one when the data is empty, where a profile edit
        // without a user fails as a type error.
        QCOMPARE(await(repository->ticket(5)), Ticket());
    }

    void subjectsOfAnyTypeAreTexts()
    {
        const auto repository = signedIn();
        answer(QStringLiteral("/tickets/subjects"), R"({"items": ["a", 7, 2.5, null]})");
        // Numbers become their text and null becomes an empty string. The null keeps its place, so
        // four items give four subjects.
        QCOMPARE(await(repository->ticketSubjects()), QStringList({"a", "7", "2.5", ""}));
    }

    void malformedRepliesFailAsTypeErrors_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Call>("call");
        QTest::newRow("items not a list") << "/tickets" << QByteArray(R"({"items": {}})")
                                          << Call([](SupportRepository& r) { await(r.tickets()); });
        QTest::newRow("unread as text") << "/notifications" << QByteArray(R"({"items": [], "unread": "3"})")
                                        << Call([](SupportRepository& r) { await(r.notifications()); });
        // The data is an object but holds no user. An edit has to return the stored user, so this
        // is an error and not an empty result.
        QTest::newRow("no user after a profile edit") << "/me" << QByteArray(R"({"ok": true})")
                                                      << Call([](SupportRepository& r) { await(r.updateProfile(profile(std::nullopt))); });
    }
    void malformedRepliesFailAsTypeErrors()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, data);
        QFETCH(Call, call);
        const auto repository = signedIn();
        answer(path, data);
        // The exception passes out of await() and through the function pointer unchanged, so the
        // macro sees its exact type.
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, call(*repository));
    }

    // A device counts as current if its own is_current is true or if its id equals a non-empty
    // current. With current "a", the ids a, "", b, a give true, false, true, true: both a's by
    // name, b by its own flag.
    void marksTheCurrentDevice_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<bool>>("current");
        const QByteArray devices = R"([{"device_id": "a"}, {"device_id": ""}, {"device_id": "b", "is_current": true}, {"device_id": "a"}])";
        QTest::newRow("the named device, each time it is listed")
            << QByteArray(R"({"current": "a", "devices": )" + devices + "}") << QList<bool>{true, false, true, true};
        // The second device also has an empty id, so a plain comparison would mark it. Only b
        // stays marked, by its own flag.
        QTest::newRow("\"\" names none, not even a device of id \"\"")
            << QByteArray(R"({"current": "", "devices": )" + devices + "}") << QList<bool>{false, false, true, false};
        QTest::newRow("no current named") << QByteArray(R"({"devices": )" + devices + "}") << QList<bool>{false, false, true, false};
        // The number 7 is read as the text "7" before the comparison, so it matches the id "7".
        QTest::newRow("a number named as text") << QByteArray(R"({"current": 7, "devices": [{"device_id": "7"}]})")
                                                << QList<bool>{true};
        QTest::newRow("the id must match exactly") << QByteArray(R"({"current": "A", "devices": [{"device_id": "a"}]})")
                                                   << QList<bool>{false};
    }
    void marksTheCurrentDevice()
    {
        QFETCH(QByteArray, data);
        QFETCH(QList<bool>, current);
        const auto repository = signedIn();
        answer(QStringLiteral("/devices"), data);
        QList<bool> marked;
        for (const UserDevice& device : await(repository->devices()))
            marked.append(device.isCurrent);
        QCOMPARE(marked, current);
    }

    void theServiceNamesThisSessionsDevice()
    {
        const auto repository = signedIn(QStringLiteral("dev-this"));
        const QList<UserDevice> devices = await(repository->devices());
        QCOMPARE(devices.size(), 5);
        QCOMPARE(devices.first().deviceId, QStringLiteral("dev-this"));
        QVERIFY(devices.first().isCurrent);
        // Exactly one device is current, so the flag cannot have been set for the others.
        QCOMPARE(std::count_if(devices.begin(), devices.end(), [](const UserDevice& d) { return d.isCurrent; }), 1);
        // One of the five listed devices is not active, so being listed does not mean being signed
        // in.
        QCOMPARE(std::count_if(devices.begin(), devices.end(), [](const UserDevice& d) { return d.active; }), 4);
    }

    void anotherDeviceSignedOutLeavesTheList()
    {
        const auto repository = signedIn();
        // A second client with its own tokens, so that one session can be ended from outside while
        // the other is watched.
        const auto android = signedIn(QStringLiteral("dev-phone"));
        await(repository->logoutDevice(QStringLiteral("dev-phone")));
        // That device's session has ended; this one goes on.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(android->tickets()));
        QList<QString> active;
        for (const UserDevice& device : await(repository->devices())) {
            // Devices may be listed without being active, so the check looks at the active ones
            // instead of at mere presence in the list.
            if (device.active)
                active.append(device.deviceId);
        }
        QVERIFY(!active.contains(QStringLiteral("dev-phone")));
        QVERIFY(active.contains(QStringLiteral("dev-this")));
        try {
            await(repository->logoutDevice(QStringLiteral("no-such-device")));
            QFAIL("an unknown device was signed out");
        } catch (const ApiException& refused) {
            QCOMPARE(refused.code(), QStringLiteral("not_found"));
        }
    }

    void anUploadedPictureIsTheUsersPicture()
    {
        // Built by hand instead of through signedIn() because the test also needs the client
        // itself, to read /auth/me over the same session.
        const auto tokens = freshTokenStorage();
        saveOpenedSession(*m_service, *tokens);
        const auto client = ApiClient::create(tokens);
        const auto repository = SupportRepository::create(client);
        // 72 bytes, the last 64 of them filler. They need not form a viewable picture, since they
        // are only compared with what the service hands back.
        const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + QByteArray(64, 'x');
        const QString address = await(repository->uploadAvatar(png, QStringLiteral("me.png")));
        // The address must be absolute, starting with the service's own site. On failure the
        // message shows the address received.
        QVERIFY2(address.startsWith(m_service->siteUrl() + "/media/avatars/"), qPrintable(address));
        const ApiResponse me = await(client->get(QStringLiteral("/auth/me")));
        QCOMPARE(AppUser::fromReplyData(me.asMap()).avatar, address);
        // The picture is fetched by the path of its address and must come back with status 200 and
        // the very bytes uploaded.
        QCOMPARE(m_service->send("GET", QUrl(address).path()), std::make_pair(200, png));
        // Removing the picture answers with the address that is left, which is empty.
        QCOMPARE(await(repository->removeAvatar()), QString());
    }

    void aProfileEditAnswersTheStoredUser()
    {
        const auto repository = signedIn();
        const AppUser user = await(repository->updateProfile(profile(std::nullopt)));
        QCOMPARE(user.displayName, QStringLiteral("سارا ر."));
        QCOMPARE(user.city, QStringLiteral("تبریز"));
        QVERIFY(user.profilePublic);
        // Without an e-mail the stored one stays.
        QCOMPARE(user.email, QStringLiteral("sara@lirafon.ir"));
    }

    void aGuestIsAskedToSignIn()
    {
        const auto guest = SupportRepository::create(ApiClient::create(freshTokenStorage()));
        try {
            await(guest->tickets());
            QFAIL("a guest read tickets");
        } catch (const ApiException& refused) {
            // Callers branch on needsLogin() to ask for a sign-in, so a guest's refusal must be
            // recognisable by it and not merely be some exception.
            QVERIFY(refused.needsLogin());
        }
    }
};

LIRAFON_TEST_MAIN(TestSupportRepository)
#include "tst_support_repository.moc"
