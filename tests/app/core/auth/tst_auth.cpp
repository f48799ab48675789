// The sign-in state and the account repository over real HTTP: restoring a session (none, fetched,
// offline with and without a cached user, rejected, unreadable), password sign-in, sign-up, SMS
// codes, password reset, the key order of the sign-in and refresh bodies, sign-out also without network, the session-expired fallback to guest,
// the cached user forgotten when the session ends, refreshing the user, and the configuration
// reloaded at sign-in and sign-out.
#include "client_harness.h"
#include "test_environment.h"

#include "auth_messages.h"

#include "qml_engine.h"
#include "core/config/onboarding_seen.h"
#include "providers/auth_controller.h"
#include "providers/app_config_providers.h"
#include "core/config/env.h"
#include "core/network/api_exception.h"
#include "core/storage/stored_record.h"
#include "core/utils/json_reader.h"
#include "core/state/holder.h"
#include "core/utils/uncaught_errors.h"

#include <QJsonDocument>

using namespace lirafon;
using lirafon::test::await;
using lirafon::test::ClientHarness;
using lirafon::test::countRequests;
using lirafon::test::lastRequestBody;
using lirafon::test::lastRequestText;

namespace {

// Runs the auth controller and the account repository against a fake service that the tests share
// and that is reset before each of them. A test builds a client harness holding the provider
// container, the token store and the preferences, and may restart it between steps. Sessions come
// about in two ways: stored directly and then restored, or opened through the repository, with the
// user then handed to the controller. The checks read the state, the stored tokens, the cached
// user and the service's record of requests.
constexpr char kDemoEmail[] = "sara@lirafon.ir";
constexpr char kDemoMobile[] = "09121234567";
constexpr char kDemoPassword[] = "Lirafon1403!";

// Id 77 differs from the demo user's id 1, so the id tells whether a user in the state came from
// the cache or from the service.
AppUser someUser(const QString& name)
{
    AppUser user;
    user.id = 77;
    user.username = QStringLiteral("cached");
    user.displayName = name;
    return user;
}

} // namespace

// The fixture holds no client state: a test makes its own harness and passes it to the helpers, so
// nothing on the client side carries over through the fixture.
class AuthTest : public QObject {
    Q_OBJECT

private:
    // Started once and used by all tests, so the exact request counts checked below depend on the
    // reset in init().
    std::unique_ptr<test::FakeServiceProcess> m_service;

    // Fixes the reply of one route. It also serves crafted successes, with status 200 and a body
    // that lacks a field or has one of the wrong type.
    void fail(const QString& path, int status, const QByteArray& body = {}) { test::failRoute(*m_service, path, status, body); }
    // The demo user's session, stored as a sign-in would store it.
    void signIn(ClientHarness& client)
    {
        test::saveOpenedSession(*m_service, *client.tokens);
    }
    // The service refuses the session's access token and its renewal: the next authenticated
    // request ends the session.
    void endSessionAtTheService(ClientHarness& client)
    {
        // Both refusals are needed. If only the access token were rejected, the client could renew
        // it with the refresh token and the session would live on.
        m_service->control(QStringLiteral("reject-token"), {{QStringLiteral("token"), client.tokens->accessToken()}});
        fail(QStringLiteral("/auth/refresh"), 401,
             R"({"ok": false, "error": {"code": "invalid_refresh", "message": "نشست شما به پایان رسیده است.", "action": "login"}})");
    }
    // The notifier carries the actions, while state() reads the value they produce.
    std::shared_ptr<AuthController> auth(ClientHarness& client) { return client.container->read(authProvider.notifier()); }
    // Returned by value, so a state kept in a variable does not follow later changes; read it
    // again after each step.
    AuthState state(ClientHarness& client) { return client.container->read(authProvider); }
    std::shared_ptr<AuthRepository> repository(ClientHarness& client)
    {
        return client.container->read(authRepositoryProvider);
    }

private slots:
    void initTestCase() { m_service = test::startServiceForClients(); }
    void init() { test::resetService(*m_service); }

    // Restoring the session at start

    void startsUnknown()
    {
        ClientHarness client;
        // Unknown means that no restore has run yet, and is kept apart from guest, which is the
        // outcome of a restore that found no session.
        QCOMPARE(state(client).status, AuthStatus::Unknown);
    }

    void restoreWithoutSessionIsGuest()
    {
        ClientHarness client;
        await(auth(client)->restoreSession());
        QCOMPARE(state(client), AuthState::guest());
        // With no session there is no user to ask for, so the restore has to settle without a
        // request.
        QCOMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/auth/me")), 0);
    }

    void restoreFetchesTheUser()
    {
        ClientHarness client;
        signIn(client);
        // The cache starts with another id and name, so the checks below pass only if the fetched
        // user replaced it.
        writeStoredRecord(*client.preferences, kCachedUserKey, someUser(QStringLiteral("قدیمی")));
        await(auth(client)->restoreSession());
        const AuthState restored = state(client);
        QCOMPARE(restored.status, AuthStatus::Authenticated);
        QVERIFY(restored.user);
        QCOMPARE(restored.user->id, 1);
        QCOMPARE(restored.user->displayName, QStringLiteral("سارا رحیمی"));
        // The restore also writes the fetched user to the cache, where the next restore finds it.
        QCOMPARE(readStoredRecord<AppUser>(*client.preferences, kCachedUserKey), restored.user);
    }

    void restoreShowsTheCachedUserAtOnce()
    {
        ClientHarness client;
        signIn(client);
        writeStoredRecord(*client.preferences, kCachedUserKey, someUser(QStringLiteral("سارا")));
        // Holding the reply back for 300 ms leaves time to read the state while the request is
        // still under way.
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/auth/me")}, {QStringLiteral("ms"), 300}});
        // Started but not awaited: the cached user has to be in the state as soon as the call
        // returns.
        auto restoring = auth(client)->restoreSession();
        QCOMPARE(state(client), AuthState::authenticated(someUser(QStringLiteral("سارا"))));
        await(std::move(restoring));
        // The late reply then replaces the cached user, id 77, with the fetched one, id 1.
        QCOMPARE(state(client).user->id, 1);
    }

    void restoreOffline_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::newRow("cached user") << true;
        QTest::newRow("no cached user") << false;
    }
    void restoreOffline()
    {
        QFETCH(bool, cached);
        ClientHarness client;
        signIn(client);
        if (cached)
            writeStoredRecord(*client.preferences, kCachedUserKey, someUser(QStringLiteral("سارا")));
        fail(QStringLiteral("/auth/me"), 503);
        await(auth(client)->restoreSession());
        // A 503 says nothing about the session, so the client stays signed in. Without a cached
        // user the state is authenticated with no user, a combination that readers of the state
        // must expect.
        QCOMPARE(state(client), AuthState::authenticated(cached ? std::optional(someUser(QStringLiteral("سارا"))) : std::nullopt));
        QVERIFY(client.tokens->hasSession());
    }

    void restoreThatNeedsSignInIsGuest()
    {
        ClientHarness client;
        signIn(client);
        writeStoredRecord(*client.preferences, kCachedUserKey, someUser(QStringLiteral("سارا")));
        // Unlike a 503, this reply is a decision about the account and asks for a new sign-in, so
        // the restore has to end the session instead of falling back to the cached user.
        fail(QStringLiteral("/auth/me"), 403,
             R"({"ok": false, "error": {"code": "account_disabled", "message": "حساب شما غیرفعال شده است.", "action": "login"}})");
        await(auth(client)->restoreSession());
        QCOMPARE(state(client), AuthState::guest());
        QVERIFY(!client.tokens->hasSession());
        QVERIFY(client.tokens->accessToken().isEmpty());
        // The cached user must go with the tokens, or the record of an account that may no longer
        // sign in would stay in the preferences.
        QVERIFY(!client.preferences->getString(QString::fromLatin1(kCachedUserKey)));
    }

    void restoreWithAnUnreadableUserKeepsTheSession()
    {
        ClientHarness client;
        signIn(client);
        QStringList reported;
        // Collects the messages for the checks below. The handler refers to the local list, so it
        // must not outlive this function.
        const auto previous = setUncaughtErrorHandler([&reported](const QString& message, const QString&) {
            reported.append(message);
            return true;
        });
        // The request itself succeeds, and only reading the user fails, because the id is text and
        // not a number.
        fail(QStringLiteral("/auth/me"), 200, R"({"ok": true, "data": {"user": {"id": "one"}}})");
        await(auth(client)->restoreSession());
        // Put back before the checks, since a failing QCOMPARE returns from the function at once
        // and would leave the handler with a reference to a list that is gone.
        setUncaughtErrorHandler(previous);
        QCOMPARE(state(client), AuthState::authenticated(std::nullopt));
        QVERIFY(client.tokens->hasSession());
        QCOMPARE(reported.size(), 1);
        // The message has to give the path of the field that did not read, so that the report
        // leads to it.
        QVERIFY2(reported.first().contains(QStringLiteral("user.id")), qPrintable(reported.first()));
    }

    void cachedUserThatDoesNotReadCountsAsNone()
    {
        ClientHarness client;
        signIn(client);
        // This is valid JSON with an id of the wrong type. As the service fails too, neither
        // source gives a user, yet the session stands.
        client.preferences->setString(QString::fromLatin1(kCachedUserKey), QStringLiteral("{\"id\": \"x\"}"));
        fail(QStringLiteral("/auth/me"), 503);
        await(auth(client)->restoreSession());
        QCOMPARE(state(client), AuthState::authenticated(std::nullopt));
    }

    // Signing in

    void checkIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("next");
        // The last column is the step that follows: a known address goes on to its password, an
        // unknown one to registration and a mobile number to a code.
        QTest::newRow("known e-mail") << kDemoEmail << "email" << "password";
        QTest::newRow("unknown e-mail") << "new.listener@lirafon.ir" << "email" << "register";
        QTest::newRow("mobile") << kDemoMobile << "mobile" << "otp";
    }
    void checkIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, type);
        QFETCH(QString, next);
        ClientHarness client;
        const IdentifierCheck check = await(repository(client)->check(identifier));
        QCOMPARE(check.type, type);
        QCOMPARE(check.next, next);
        // Both flags are compared in both directions: the mobile row must give true for each, and
        // the two e-mail rows false for each.
        QCOMPARE(check.isMobile(), type == QLatin1String("mobile"));
        QCOMPARE(check.needsOtp(), next == QLatin1String("otp"));
        // The check comes before any sign-in, so its request must carry no access token. A missing
        // entry reads as an empty string as well.
        QCOMPARE(m_service->requests().last().toObject().value(QStringLiteral("bearer")).toString(), QString());
    }

    void checkWithoutNextMeansPassword()
    {
        ClientHarness client;
        // The reply leaves out the next step, and the repository has to fill in the password step.
        fail(QStringLiteral("/auth/check"), 200, R"({"ok": true, "data": {"type": "email"}})");
        QCOMPARE(await(repository(client)->check(QStringLiteral("x@y.ir"))).next, QStringLiteral("password"));
    }

    void passwordSignIn()
    {
        ClientHarness client;
        const AppUser user = await(repository(client)->login(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword)));
        QCOMPARE(user.id, 1);
        QCOMPARE(user.shownName(), QStringLiteral("سارا رحیمی"));
        // The avatar has to be a full address on the service's site, so a bare relative path would
        // fail here.
        QVERIFY(user.avatar.startsWith(m_service->siteUrl()));
        QVERIFY(client.tokens->hasSession());
        QVERIFY(!client.tokens->accessToken().isEmpty());

        const QJsonObject body = lastRequestBody(*m_service, QStringLiteral("/auth/login"));
        QCOMPARE(body.value(QStringLiteral("identifier")).toString(), QString::fromLatin1(kDemoEmail));
        const QJsonObject device = body.value(QStringLiteral("device")).toObject();
        // The id sent must be the stored one, because the sign-out body later names the device by
        // that same id.
        QCOMPARE(device.value(QStringLiteral("device_id")).toString(), client.tokens->deviceId());
        QCOMPARE(device.value(QStringLiteral("platform")).toString(), QStringLiteral("windows"));
        // The name is tested only for not being empty and the version only for being there, so the
        // test does not depend on the machine or the build.
        QVERIFY(!device.value(QStringLiteral("device_name")).toString().isEmpty());
        QVERIFY(device.contains(QStringLiteral("app_version")));

        // The new session is the one /auth/me answers for.
        QCOMPARE(await(repository(client)->me()), user);
    }

    void wrongPasswordRaisesTheServiceMessage()
    {
        ClientHarness client;
        try {
            await(repository(client)->login(QString::fromLatin1(kDemoEmail), QStringLiteral("wrong")));
            // Reached only if login() does not throw; QFAIL records the failure and returns from
            // the test.
            QFAIL("signed in with a wrong password");
        } catch (const ApiException& error) {
            // The code and the message are checked apart: the code is fixed text, while the
            // message is compared with the constant from the fake service's own header, so
            // rewording it there does not break the test.
            QCOMPARE(error.code(), QStringLiteral("invalid_credentials"));
            QCOMPARE(error.message(), QString::fromUtf8(fake::auth_messages::kWrongCredentials));
        }
        QVERIFY(!client.tokens->hasSession());
    }

    void signInWithoutRefreshTokenRestoresNoSession()
    {
        ClientHarness client;
        // This reply has an access token but no refresh token. The access token is kept, yet
        // hasSession() stays false, as there is nothing to renew the session with.
        fail(QStringLiteral("/auth/login"), 200,
             R"({"ok": true, "data": {"access": "abc", "user": {"id": 5, "display_name": "مهمان"}}})");
        await(repository(client)->login(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword)));
        QCOMPARE(client.tokens->accessToken(), QStringLiteral("abc"));
        QVERIFY(!client.tokens->hasSession());
        // The restart shows that such a sign-in does not last: the restore that follows finds no
        // session and ends as guest.
        client.restart();
        await(auth(client)->restoreSession());
        QCOMPARE(state(client), AuthState::guest());
    }

    void signInReplyWithoutUserFails()
    {
        ClientHarness client;
        fail(QStringLiteral("/auth/login"), 200, R"({"ok": true, "data": {"access": "a", "refresh": "r"}})");
        // A reply that lacks the user raises JsonTypeError, which tells a malformed answer from a
        // refusal by the service, an ApiException.
        QVERIFY_THROWS_EXCEPTION(JsonTypeError,
                                 await(repository(client)->login(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword))));
    }

    void registerNewAccount()
    {
        ClientHarness client;
        // The first name starts with a space and the last name ends with one, to show what happens
        // to stray spaces.
        const AppUser user = await(repository(client)->registerAccount(QStringLiteral("new.listener@lirafon.ir"),
                                                                       QStringLiteral(" مهسا"), QStringLiteral("کریمی "),
                                                                       QStringLiteral("Sorood-1403"), QString()));
        // Id 1 belongs to the demo user, so a higher id shows that a new account was made.
        QVERIFY(user.id > 1);
        QCOMPARE(user.displayName, QStringLiteral("مهسا کریمی"));
        QVERIFY(client.tokens->hasSession());
        const QJsonObject body = lastRequestBody(*m_service, QStringLiteral("/auth/register"));
        QCOMPARE(body.value(QStringLiteral("name")).toString(), QStringLiteral("مهسا کریمی"));
        // The first name goes out as typed, with its leading space. Only the joined name loses the
        // spaces at its ends.
        QCOMPARE(body.value(QStringLiteral("first_name")).toString(), QStringLiteral(" مهسا"));
        QVERIFY(body.value(QStringLiteral("device")).isObject());

        // The new account signs in with its password.
        client.restart();
        QCOMPARE(await(repository(client)->login(QStringLiteral("new.listener@lirafon.ir"), QStringLiteral("Sorood-1403"))).id, user.id);
    }

    void registerTakenAccountFails()
    {
        ClientHarness client;
        // The identifier already belongs to the demo user, so registration has to fail even with a
        // different password.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(repository(client)->registerAccount(
                                                   QString::fromLatin1(kDemoEmail), QStringLiteral("سارا"),
                                                   QStringLiteral("رحیمی"), QStringLiteral("Another-1403"), QString())));
    }

    void smsCodeForAKnownMobile()
    {
        ClientHarness client;
        const OtpChallenge challenge = await(repository(client)->requestOtp(QString::fromLatin1(kDemoMobile)));
        // devCode is an optional, and this check stops the test before the code is dereferenced
        // below. It lets the test enter the code without receiving a message.
        QVERIFY(challenge.devCode);
        QCOMPARE(challenge.devCode->size(), 6);
        // The first four and last four digits stay: 09121234567 loses its middle 123 and becomes
        // 0912***4567.
        QCOMPARE(challenge.masked, QStringLiteral("0912***4567"));
        QCOMPARE(challenge.retryAfter, 60);

        // This text has seven characters and the issued code six, so it is wrong whatever the code
        // is. The failed try must not use up the challenge, as the right code is accepted next.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(repository(client)->verifyOtp(QString::fromLatin1(kDemoMobile), QStringLiteral("000000x"))));
        const OtpResult result = await(repository(client)->verifyOtp(QString::fromLatin1(kDemoMobile), *challenge.devCode));
        QVERIFY(!result.needsProfile());
        QVERIFY(result.user);
        QCOMPARE(result.user->id, 1);
        QVERIFY(client.tokens->hasSession());
    }

    void smsCodeForANewMobileNeedsAProfile()
    {
        ClientHarness client;
        const QString mobile = QStringLiteral("09351112233");
        const OtpChallenge challenge = await(repository(client)->requestOtp(mobile));
        const OtpResult result = await(repository(client)->verifyOtp(mobile, *challenge.devCode));
        // For an unknown number the right code opens no session. The result carries a sign-up
        // token in place of a user, and no access token is stored yet.
        QVERIFY(result.needsProfile());
        QVERIFY(!result.user);
        QVERIFY(!client.tokens->hasSession());
        QVERIFY(client.tokens->accessToken().isEmpty());

        // The mobile number is not passed again. The sign-up token stands for it, and the check
        // below shows that the new account still gets that number.
        const AppUser user = await(repository(client)->completeOtpSignup(*result.signupToken, QStringLiteral("رضا"),
                                                                         QStringLiteral("احمدی"), QStringLiteral("reza@mail.ir"),
                                                                         QStringLiteral("Taraneh-1403")));
        QCOMPARE(user.phone, mobile);
        QCOMPARE(user.displayName, QStringLiteral("رضا احمدی"));
        QVERIFY(client.tokens->hasSession());
    }

    void smsCodeReplyDefaults()
    {
        ClientHarness client;
        // The code arrives as a number and has to come out as text. The wait and the masked number
        // are missing, so they fall back to 120 and to the number as it was entered.
        fail(QStringLiteral("/auth/otp/request"), 200, R"({"ok": true, "data": {"dev_code": 123456}})");
        const OtpChallenge challenge = await(repository(client)->requestOtp(QStringLiteral("09120000000")));
        QCOMPARE(challenge.retryAfter, 120);
        QCOMPARE(challenge.masked, QStringLiteral("09120000000"));
        QCOMPARE(challenge.devCode, QStringLiteral("123456"));
    }

    void passwordReset()
    {
        ClientHarness client;
        const auto accounts = repository(client);
        const ForgotChannel channel = await(accounts->forgotRequest(QString::fromLatin1(kDemoEmail)));
        // Two characters before the at sign are kept and the domain stays whole.
        QCOMPARE(channel.masked, QStringLiteral("sa***@lirafon.ir"));
        QVERIFY(channel.devCode);
        // Each step needs the result of the one before: the code is exchanged for a reset token,
        // and the token allows the new password.
        const QString resetToken = await(accounts->forgotVerify(QString::fromLatin1(kDemoEmail), *channel.devCode));
        QVERIFY(!resetToken.isEmpty());
        await(accounts->forgotReset(QString::fromLatin1(kDemoEmail), resetToken, QStringLiteral("Tazeh-Ramz-1403")));
        // The old password has to be refused as well as the new one accepted; otherwise the reset
        // would have added a password, not replaced one.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(accounts->login(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword))));
        QCOMPARE(await(accounts->login(QString::fromLatin1(kDemoEmail), QStringLiteral("Tazeh-Ramz-1403"))).id, 1);

        // A successful reply without a token gives an empty string and no exception, so a caller
        // has to test for it.
        fail(QStringLiteral("/auth/forgot/verify"), 200, R"({"ok": true, "data": {}})");
        QCOMPARE(await(accounts->forgotVerify(QString::fromLatin1(kDemoEmail), QStringLiteral("1"))), QString());
        QVERIFY_THROWS_EXCEPTION(ApiException, await(accounts->forgotRequest(QStringLiteral("nobody@lirafon.ir"))));
    }

    void bodiesGoOutInTheDocumentedOrder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("keys");
        // The outer key device is followed by the keys nested in it, because the test lists keys
        // in the order of the text, whatever their depth.
        const QStringList device{"device", "device_id", "platform", "app_version", "device_name"};
        QTest::newRow("sign-in") << QStringLiteral("/auth/login") << QStringList{"identifier", "password"} + device;
        QTest::newRow("sign-up") << QStringLiteral("/auth/register")
                                 << QStringList{"identifier", "first_name", "last_name", "name", "password", "email"} + device;
        QTest::newRow("code") << QStringLiteral("/auth/otp/verify") << QStringList{"mobile", "code"} + device;
        // The refresh body names the device by its id alone, without the device object of the
        // other three.
        QTest::newRow("refresh") << QStringLiteral("/auth/refresh") << QStringList{"refresh", "device_id"};
    }

    void bodiesGoOutInTheDocumentedOrder()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, keys);
        ClientHarness client;
        const auto accounts = repository(client);
        if (path == u"/auth/login") {
            await(accounts->login(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword)));
        } else if (path == u"/auth/register") {
            await(accounts->registerAccount(QStringLiteral("order@lirafon.ir"), QStringLiteral("مینا"), QStringLiteral("نوری"),
                                            QStringLiteral("Tartib-1403"), QStringLiteral("order@mail.ir")));
        } else if (path == u"/auth/otp/verify") {
            const OtpChallenge challenge = await(accounts->requestOtp(QString::fromLatin1(kDemoMobile)));
            await(accounts->verifyOtp(QString::fromLatin1(kDemoMobile), *challenge.devCode));
        } else {
            // An access token about to expire is renewed before the next request.
            const test::SessionTokens session = test::openSession(*m_service, 10);
            await(client.tokens->saveTokens(session.access, session.refresh));
            // The result of me() does not matter here; the call is made so that the renewal goes
            // out before it.
            await(accounts->me());
        }
        QStringList sent;
        // The order is read from the raw text because QJsonObject sorts its keys and would hide
        // it. The pattern wants the colon straight after the closing quote, and it takes nested
        // keys too.
        static const QRegularExpression key(QStringLiteral("\"([a-z_]+)\":"));
        for (const QRegularExpressionMatch& match : key.globalMatch(lastRequestText(*m_service, path)))
            sent.append(match.captured(1));
        QCOMPARE(sent, keys);
    }

    // The state after sign-in and sign-out

    void setUserSignsInAndReloadsTheConfiguration()
    {
        ClientHarness client;
        // The handle is kept until the test ends, so that the configuration has a listener the
        // whole time.
        auto following = client.container->listen(appConfigProvider, [](const auto&) {});
        // Waits for the configuration as a guest gets it, which is the first of the two requests
        // counted at the end.
        QVERIFY(!client.settled(appConfigProvider).value().user.loggedIn);

        const AppUser user = await(repository(client)->login(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword)));
        // The controller is given the user that the repository returned; the state, the cached
        // record and the reload below follow from this call.
        auth(client)->setUser(user);
        QCOMPARE(state(client), AuthState::authenticated(user));
        QCOMPARE(readStoredRecord<AppUser>(*client.preferences, kCachedUserKey), user);
        // Signing in also marks the onboarding as seen.
        QCOMPARE(client.preferences->getBool(QString::fromLatin1(kSeenOnboardingKey)), true);
        // Read without waiting: the reload has to be under way when setUser() returns, and
        // settled() then waits for its result.
        QVERIFY(client.container->read(appConfigProvider).isLoading());
        QVERIFY(client.settled(appConfigProvider).value().user.loggedIn);
        // One request as guest and one after setUser(). A third would mean that the sign-in
        // reloads the configuration more than once.
        QCOMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/app/config")), 2);
    }

    void logoutClearsEverything_data()
    {
        QTest::addColumn<int>("status");
        // Status 0 leaves the route alone, since the test fixes a reply only for a status other
        // than 0.
        QTest::newRow("service answers") << 0;
        QTest::newRow("service fails") << 500;
        QTest::newRow("session refused") << 401;
    }
    void logoutClearsEverything()
    {
        QFETCH(int, status);
        ClientHarness client;
        auto following = client.container->listen(appConfigProvider, [](const auto&) {});
        const AppUser user = await(repository(client)->login(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword)));
        auth(client)->setUser(user);
        QVERIFY(client.settled(appConfigProvider).value().user.loggedIn);
        // Noted before the sign-out, to show that the device id outlives the session.
        const QString deviceId = client.tokens->deviceId();
        if (status)
            fail(QStringLiteral("/auth/logout"), status);

        await(auth(client)->signOut());
        QCOMPARE(state(client), AuthState::guest());
        QVERIFY(!client.tokens->hasSession());
        QVERIFY(client.tokens->accessToken().isEmpty());
        // Clearing the session must spare the device id, so that a later sign-in comes from the
        // same device.
        QCOMPARE(client.tokens->deviceId(), deviceId);
        QVERIFY(!client.preferences->getString(QString::fromLatin1(kCachedUserKey)));
        // In all three rows the service is told which device signs out, also when it then answers
        // with an error.
        QCOMPARE(lastRequestBody(*m_service, QStringLiteral("/auth/logout")).value(QStringLiteral("device_id")).toString(), deviceId);
        QVERIFY(!client.settled(appConfigProvider).value().user.loggedIn);
        // Three requests: the first load begun by listen(), the reload after setUser() and the one
        // after signOut().
        QCOMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/app/config")), 3);
    }

    void preferencesThatCannotBeWrittenDoNotStopSignInOrOut()
    {
        ClientHarness client;
        auto following = client.container->listen(appConfigProvider, [](const auto&) {});
        client.settled(appConfigProvider);
        const AppUser user = await(repository(client)->login(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword)));
        // Blocked only after the login, so the session itself is in place and it is the preference
        // writes of setUser() and signOut() that fail.
        client.blockPreferenceWrites();
        auth(client)->setUser(user);
        QCOMPARE(state(client), AuthState::authenticated(user));
        // The reload must still happen, so a failed write may not cut setUser() short.
        QVERIFY(client.settled(appConfigProvider).value().user.loggedIn);
        await(auth(client)->signOut());
        QCOMPARE(state(client), AuthState::guest());
        QVERIFY(!client.settled(appConfigProvider).value().user.loggedIn);
    }

    void logoutWithoutNetwork()
    {
        ClientHarness client;
        signIn(client);
        await(auth(client)->restoreSession());
        // Points the client at a local port where no service is expected to answer, so the
        // sign-out request cannot succeed.
        Env::set(Env{Flavor::dev, QStringLiteral("http://127.0.0.1:9"), false});
        client.restart();
        // The client was restarted and has not restored its session. The stored session must go
        // all the same, even though the service cannot be told.
        await(auth(client)->signOut());
        QCOMPARE(state(client), AuthState::guest());
        QVERIFY(!client.tokens->hasSession());
    }

    void signedOutSessionIsRefusedByTheService()
    {
        ClientHarness client;
        const AppUser user = await(repository(client)->login(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword)));
        // Copied before the sign-out, so that the old token can still be presented afterwards.
        const QString access = client.tokens->accessToken();
        await(repository(client)->logout());
        // Sent past the client with the old token in its header. This shows that the service has
        // ended the session, and not merely that the client has forgotten it.
        const auto [status, body] = m_service->send("GET", QStringLiteral("/wp-json/lirafon/v1/auth/me"), {},
                                                    {{"Authorization", "Bearer " + access.toUtf8()}});
        QCOMPARE(status, 401);
        Q_UNUSED(user);
    }

    void rejectedRefreshTurnsTheStateToGuest()
    {
        ClientHarness client;
        signIn(client);
        await(auth(client)->restoreSession());
        QCOMPARE(state(client).status, AuthStatus::Authenticated);

        endSessionAtTheService(client);
        // Refreshing the user is the next authenticated request. Its refusal shows up as a change
        // of state, and the awaited call itself raises nothing.
        await(auth(client)->refreshSignedInUser());
        QCOMPARE(state(client), AuthState::guest());
        QVERIFY(!client.tokens->hasSession());
    }

    // The preference file keeps the user's e-mail, mobile number and name only while a session lasts.
    void cachedUserGoesWhenTheSessionEnds_data()
    {
        QTest::addColumn<bool>("expires");
        QTest::newRow("signed out") << false;
        QTest::newRow("expired") << true;
    }
    void cachedUserGoesWhenTheSessionEnds()
    {
        QFETCH(bool, expires);
        ClientHarness client;
        signIn(client);
        await(auth(client)->restoreSession());
        // The record has to be there first, or its absence at the end would prove nothing.
        QVERIFY(readStoredRecord<AppUser>(*client.preferences, kCachedUserKey));

        if (expires) {
            endSessionAtTheService(client);
            await(auth(client)->refreshSignedInUser());
        } else {
            await(auth(client)->signOut());
        }
        QCOMPARE(state(client), AuthState::guest());
        // As the next start reads the file.
        QVERIFY(!PreferenceStore(client.preferences->filePath()).containsKey(QString::fromLatin1(kCachedUserKey)));
    }

    void refreshUserTakesTheNewRecord()
    {
        ClientHarness client;
        signIn(client);
        await(auth(client)->restoreSession());
        QJsonObject users = QJsonDocument::fromJson([] {
            QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/users.json"));
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }()).object();
        // The JSON classes hand out copies, so a changed value has to be put back level by level:
        // the user into its account, the account into the list and the list into the whole.
        QJsonArray accounts = users.value(QStringLiteral("accounts")).toArray();
        QJsonObject account = accounts.first().toObject();
        QJsonObject user = account.value(QStringLiteral("user")).toObject();
        user.insert(QStringLiteral("city"), QStringLiteral("شیراز"));
        account.insert(QStringLiteral("user"), user);
        accounts.replace(0, account);
        users.insert(QStringLiteral("accounts"), accounts);
        // Served only after the restore, so the state still holds the old record and the new city
        // can come only from the refresh.
        test::serveFixture(*m_service, QStringLiteral("users"), users);

        await(auth(client)->refreshSignedInUser());
        QCOMPARE(state(client).status, AuthStatus::Authenticated);
        QCOMPARE(state(client).user->city, QStringLiteral("شیراز"));

        // A failure of the service changes nothing.
        fail(QStringLiteral("/auth/me"), 503);
        await(auth(client)->refreshSignedInUser());
        QCOMPARE(state(client).user->city, QStringLiteral("شیراز"));
    }

    void refreshUserAfterSignOutIsDropped()
    {
        ClientHarness client;
        signIn(client);
        await(auth(client)->restoreSession());
        // The delay keeps the request for the user open while the sign-out runs to its end.
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/auth/me")}, {QStringLiteral("ms"), 300}});
        auto refreshing = auth(client)->refreshSignedInUser();
        await(auth(client)->signOut());
        // Waiting for the refresh makes sure that its late outcome has been dealt with before the
        // state is checked. It must not sign the user in again.
        await(std::move(refreshing));
        QCOMPARE(state(client), AuthState::guest());
    }

    void refreshUserNeedsASignedInUser()
    {
        ClientHarness client;
        await(auth(client)->refreshSignedInUser());
        // The call leaves the state as it was, not even turning it to guest, because deciding that
        // is left to the restore.
        QCOMPARE(state(client).status, AuthStatus::Unknown);
        QCOMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/auth/me")), 0);
    }

    void seenFromQml()
    {
        ClientHarness client;
        test::QmlHarness qml(*client.container);
        // The bindings turn the holder's value into plain properties that the test can read. The
        // name falls back to empty text because a guest has no user.
        const std::unique_ptr<QObject> view = qml.create("import QtQuick\nimport Lirafon.Core\nimport Lirafon.Providers\n"
                                                          "Item {\n"
                                                          "    readonly property bool signedIn: auth.value.status === AuthStatus.Authenticated\n"
                                                          "    readonly property string name: auth.value.user ? auth.value.user.shownName : ''\n"
                                                          "    function signOut() { auth.controller.logout() }\n"
                                                          "    Holder { id: auth; provider: 'authProvider' }\n"
                                                          "}\n");
        // Stops here if the component could not be created, before the properties are read through
        // the pointer.
        QVERIFY(view);
        QVERIFY(!view->property("signedIn").toBool());

        const AppUser user = await(repository(client)->login(QString::fromLatin1(kDemoEmail), QString::fromLatin1(kDemoPassword)));
        auth(client)->setUser(user);
        // Read without waiting, so the bindings have to follow setUser() at once.
        QVERIFY(view->property("signedIn").toBool());
        QCOMPARE(view->property("name").toString(), QStringLiteral("سارا رحیمی"));

        QVERIFY(QMetaObject::invokeMethod(view.get(), "signOut"));
        // The QML function returns nothing to wait for, so the state is polled until the sign-out
        // has finished.
        QTRY_COMPARE(state(client), AuthState::guest());
        QVERIFY(!view->property("signedIn").toBool());
        QCOMPARE(view->property("name").toString(), QString());
    }

    void userIdSelection()
    {
        QCOMPARE(AuthState::guest().userId(), std::nullopt);
        // A signed-in client whose user is not known, as after an offline restore, has no id
        // either. A missing id therefore does not mean signed out.
        QCOMPARE(AuthState::authenticated(std::nullopt).userId(), std::nullopt);
        QCOMPARE(AuthState::authenticated(someUser(QString())).userId(), 77);
        // Passing no user clears it and keeps the status; it is not taken as a wish to leave the
        // user unchanged.
        QCOMPARE(AuthState::authenticated(someUser(QStringLiteral("a"))).copyWith(std::nullopt), AuthState::authenticated(std::nullopt));
    }
};

// The test class is declared in a source file and not in a header, so the code that moc generates
// for it has to be included below.
LIRAFON_TEST_MAIN(AuthTest)
#include "tst_auth.moc"
