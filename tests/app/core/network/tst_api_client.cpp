// The REST client over real HTTP: the headers and bodies it sends, the avatar upload, and the
// token session (renewal ahead of expiry, one shared refresh, one retry, session expiry, and the
// refresh outcomes that keep the tokens).
#include "api_session.h"
#include "fake_service_process.h"
#include "await.h"
#include "test_environment.h"

#include "core/config/env.h"
#include "core/network/api_client.h"
#include "core/platform/app_version.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryFile>

#include <unistd.h>

using namespace lirafon;
using lirafon::test::await;

namespace {

// Matched exactly against the path the service recorded and also given to its control commands, so
// a scripted failure and the count of its requests speak of the same route.
const QString kRefreshPath = QStringLiteral("/auth/refresh");
const QString kConfigPath = QStringLiteral("/app/config");

// A payload-only JWT, as far as the client cares.
QString jwtWithPayload(const QByteArray& payloadJson)
{
    // JWT parts are base64url without padding. Ordinary base64 could put "+", "/" or "=" into a
    // part, and a row meant to test an odd payload would then test a badly encoded one.
    const auto part = [](const QByteArray& bytes) {
        return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    // Only the payload varies. The third part is a constant and no signature is computed, so such
    // a token serves only where the reading of the payload matters, not its validity.
    return part(R"({"alg":"HS256","typ":"JWT"})") + u'.' + part(payloadJson) + QStringLiteral(".c2lnbmF0dXJl");
}

} // namespace

// Runs its slots against one fake service process. A typical slot scripts the service through
// control(), makes calls through a real ApiClient, then compares the requests the service recorded
// and the tokens left in storage. Counts are exact, so one extra request or refresh fails the
// slot.
class TestApiClient : public QObject {
    Q_OBJECT

private:
    // Null until initTestCase() starts the service. The helpers dereference it unchecked, so they
    // can be called only from then on.
    std::unique_ptr<test::FakeServiceProcess> m_service;

    // What a signed-in test holds. The storage is shared with the client, so reading it after a
    // call shows what the client saved or cleared. The session stays as it was at sign-in, which
    // makes it the old value to compare against when a test asks whether the tokens were renewed.
    struct Signed {
        std::shared_ptr<TokenStorage> tokens;
        std::shared_ptr<ApiClient> client;
        test::SessionTokens session;
    };

    // A client whose user signed in with an access token that lives accessTtl more seconds.
    Signed signedIn(qint64 accessTtl = 3600, ApiLimits limits = {})
    {
        // The initialisers follow the order of the fields: storage, a client that is still null,
        // then the session opened with the wanted lifetime. Reordering the struct would break this
        // line.
        Signed result{test::freshTokenStorage(), nullptr, test::openSession(*m_service, accessTtl)};
        // Awaited before the client is created, so the client's first request already finds a
        // session.
        await(result.tokens->saveTokens(result.session.access, result.session.refresh));
        result.client = ApiClient::create(result.tokens, limits);
        return result;
    }

    // Compares the path alone, since the service records the query in a field of its own. The
    // order of the service's list is kept, so index 0 is the first attempt and index 1 the retry.
    QJsonArray requestsTo(const QString& path)
    {
        QJsonArray matching;
        for (const QJsonValue& request : m_service->requests())
            if (request.toObject().value(QStringLiteral("path")).toString() == path)
                matching.append(request);
        return matching;
    }

    // Counts what reached the service, not what the client meant to send, so a refresh that timed
    // out or lost its reply is counted too.
    int refreshes() { return test::countRequests(*m_service, QStringLiteral("POST"), kRefreshPath); }

    // Scripts the reply to the refresh route in full, content type included, because the client
    // tells a refusal by the service from a page put in by a portal or proxy. Unlike expireOnce(),
    // it sets no number of times.
    void answerRefresh(int status, const QByteArray& body, const QByteArray& contentType = "application/json")
    {
        m_service->control(QStringLiteral("fail"), {{QStringLiteral("path"), kRefreshPath},
                                                    {QStringLiteral("status"), status},
                                                    {QStringLiteral("body"), QString::fromUtf8(body)},
                                                    {QStringLiteral("content_type"), QString::fromUtf8(contentType)}});
    }

    // Makes the service refuse the next request to path as an expired session.
    void expireOnce(const QString& path)
    {
        // With "times" at 1 only the first request is refused and the retry after a refresh gets
        // the normal answer. Where the refresh yields no new token, this "token_expired" is the
        // error the caller sees.
        m_service->control(QStringLiteral("fail"),
                           {{QStringLiteral("path"), path},
                            {QStringLiteral("status"), 401},
                            {QStringLiteral("times"), 1},
                            {QStringLiteral("body"), QStringLiteral(R"({"ok": false, "error": {"code": "token_expired", "message": "نشست منقضی شد."}})")}});
    }

    // Takes the task by value, so a named task has to be moved in. Only ApiException counts as the
    // expected failure; another exception type passes through to the test.
    static ApiException failureOf(QCoro::Task<ApiResponse> call)
    {
        try {
            await(std::move(call));
        } catch (const ApiException& error) {
            return error;
        }
        // Thrown rather than checked with QVERIFY, whose bare return does not compile in a
        // function that returns a value.
        throw std::runtime_error("the call succeeded where it should have failed");
    }

private slots:
    void initTestCase()
    {
        // Started once for the whole class; init() clears its state between tests instead of
        // starting it anew.
        m_service = test::startServiceForClients();
    }

    // Qt Test calls this before each test function and before each data row, so a row starts with
    // no recorded requests and no leftover scripted failure. The exact counts below depend on it.
    void init() { m_service->reset(); }

    // Runs first: until the version is read, requests go out without it.
    void versionHeaderOnlyWhenKnown()
    {
        // The precondition of the test. Qt Test runs slots in the order they are declared, so this
        // one has to stay ahead of anything that reads the version.
        QVERIFY(appVersion().isEmpty());
        const auto client = ApiClient::create(test::freshTokenStorage());
        await(client->get(kConfigPath));
        // The same client is used before and after, which shows that the version is looked up for
        // each request and not fixed when the client is created.
        readAppVersion();
        await(client->get(kConfigPath));

        const QJsonArray requests = requestsTo(kConfigPath);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0][QStringLiteral("hasVersionHeader")].toBool(), false);
        QCOMPARE(requests[1][QStringLiteral("appVersion")].toString(), QStringLiteral("1.0.0"));
        // The platform header does not depend on the version: both requests must carry it.
        for (const QJsonValue& request : requests)
            QCOMPARE(request[QStringLiteral("platform")].toString(), QStringLiteral("windows"));
    }

    void verbsSendTheirMethodQueryAndBody_data()
    {
        // An empty body column means that no body is passed at all, not an empty JSON object. The
        // PUT and PATCH rows need a body, because the test dereferences it for those two verbs.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("body");
        QTest::newRow("GET") << QStringLiteral("GET") << QStringLiteral("page=2&q=سلام") << QStringLiteral("");
        QTest::newRow("POST") << QStringLiteral("POST") << QStringLiteral("") << QStringLiteral(R"({"title":"پلی‌لیست من"})");
        QTest::newRow("POST without body") << QStringLiteral("POST") << QStringLiteral("") << QStringLiteral("");
        QTest::newRow("PUT") << QStringLiteral("PUT") << QStringLiteral("") << QStringLiteral(R"({"items":["12:0","7:1"]})");
        QTest::newRow("PATCH") << QStringLiteral("PATCH") << QStringLiteral("") << QStringLiteral(R"({"name":"شب"})");
        QTest::newRow("DELETE with query") << QStringLiteral("DELETE") << QStringLiteral("term=باران") << QStringLiteral("");
        QTest::newRow("DELETE with body") << QStringLiteral("DELETE") << QStringLiteral("") << QStringLiteral(R"({"post_id":12,"track_index":0})");
    }

    void verbsSendTheirMethodQueryAndBody()
    {
        QFETCH(QString, method);
        QFETCH(QString, query);
        QFETCH(QString, body);
        const QString path = QStringLiteral("/probe/verbs");
        // Gives the probe route a successful envelope, so the one path can answer every verb in
        // the table.
        m_service->control(QStringLiteral("fail"), {{QStringLiteral("path"), path},
                                                    {QStringLiteral("status"), 200},
                                                    {QStringLiteral("body"), QStringLiteral(R"({"ok": true, "data": {"done": true}})")}});
        const Signed user = signedIn();
        const QUrlQuery urlQuery(query);
        // Turns the empty column into nullopt. For "POST without body" post() therefore gets no
        // object, while the PUT row yields an object with one "items" array.
        const std::optional<QJsonObject> json =
            body.isEmpty() ? std::nullopt : std::optional(QJsonDocument::fromJson(body.toUtf8()).object());

        ApiResponse response;
        if (method == u"GET")
            response = await(user.client->get(path, urlQuery));
        else if (method == u"POST")
            response = await(user.client->post(path, json));
        else if (method == u"PUT")
            response = await(user.client->put(path, *json));
        else if (method == u"PATCH")
            response = await(user.client->patch(path, *json));
        else
            response = await(user.client->del(path, json, urlQuery));
        // The scripted reply holds "done" inside "data", so finding it at the top of asMap() shows
        // that the envelope has been unwrapped.
        QCOMPARE(response.asMap().value(QStringLiteral("done")).toBool(), true);

        const QJsonArray requests = requestsTo(path);
        QCOMPARE(requests.size(), 1);
        const QJsonObject sent = requests[0].toObject();
        QCOMPARE(sent[QStringLiteral("method")].toString(), method);
        QCOMPARE(sent[QStringLiteral("query")].toString(), query);
        // Bodies are compared as parsed objects, so key order and spacing do not matter. A request
        // without a body parses to a null document, whose object is empty and equals the fallback.
        QCOMPARE(QJsonDocument::fromJson(sent[QStringLiteral("body")].toString().toUtf8()).object(),
                 json.value_or(QJsonObject()));
        QCOMPARE(sent[QStringLiteral("bearer")].toString(), user.session.access);
        QCOMPARE(sent[QStringLiteral("platform")].toString(), QStringLiteral("windows"));
    }

    // The address is the service's root and the path as given: encoded segments stay as they
    // were encoded, a stray "%" is taken literally, and a path that carries a query sends it as one.
    void addressIsTheRootAndThePath_data()
    {
        // Separate columns for what is given and what must arrive, since the two differ in some
        // rows. In "/probe/100%zz" the "%" starts no valid escape, so it arrives as "%25", while
        // the valid "%2F" must not become "%252F" or a plain slash.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("seenPath");
        QTest::addColumn<QString>("seenQuery");
        QTest::newRow("plain") << QStringLiteral("/probe/where") << QStringLiteral("/probe/where") << QString();
        QTest::newRow("encoded slash") << QStringLiteral("/probe/a%2Fb") << QStringLiteral("/probe/a%2Fb") << QString();
        QTest::newRow("encoded Persian")
            << QStringLiteral("/probe/%D8%A8%D8%A7%D8%B1%D8%A7%D9%86") << QStringLiteral("/probe/%D8%A8%D8%A7%D8%B1%D8%A7%D9%86") << QString();
        QTest::newRow("encoded plus") << QStringLiteral("/probe/C%2B%2B") << QStringLiteral("/probe/C%2B%2B") << QString();
        QTest::newRow("stray percent") << QStringLiteral("/probe/100%zz") << QStringLiteral("/probe/100%25zz") << QString();
        QTest::newRow("space") << QStringLiteral("/probe/a b") << QStringLiteral("/probe/a%20b") << QString();
        QTest::newRow("query in the path") << QStringLiteral("/probe/where?page=2") << QStringLiteral("/probe/where") << QStringLiteral("page=2");
    }

    void addressIsTheRootAndThePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, seenPath);
        QFETCH(QString, seenQuery);
        const Signed user = signedIn();
        try {
            await(user.client->get(path));
        } catch (const ApiException&) {
            // The service knows no such route; only the address it was asked for counts here.
        }
        // Collected by prefix and not with requestsTo(), because a wrongly encoded path would not
        // match exactly. This way it is still found, and the comparison below prints the path that
        // was really sent.
        QJsonArray requests;
        for (const QJsonValue& request : m_service->requests())
            if (request[QStringLiteral("path")].toString().startsWith(u"/probe/"))
                requests.append(request);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0][QStringLiteral("path")].toString(), seenPath);
        QCOMPARE(requests[0][QStringLiteral("query")].toString(), seenQuery);
    }

    void withoutAuthNoBearerAndNoRefresh()
    {
        // Ten seconds is short enough for an authenticated call to renew first, so the count of
        // zero below shows that turning authentication off skips the expiry check as well as the
        // header.
        const Signed user = signedIn(10);
        await(user.client->get(kConfigPath, {}, false));
        await(user.client->post(QStringLiteral("/analytics"),
                                  QJsonObject{{QStringLiteral("events"), QJsonArray{QJsonObject{{QStringLiteral("kind"), QStringLiteral("error")},
                                                                                            {QStringLiteral("name"), QStringLiteral("qml")}}}}},
                                  false));
        QCOMPARE(refreshes(), 0);
        for (const QJsonValue& request : m_service->requests()) {
            QCOMPARE(request[QStringLiteral("bearer")].toString(), QString());
            QCOMPARE(request[QStringLiteral("platform")].toString(), QStringLiteral("windows"));
        }
    }

    void uploadSendsOneAvatarPart()
    {
        const Signed user = signedIn();
        // Eight bytes of header and 5000 of filler make 5008 in all. The line breaks and non-ASCII
        // byte in the header would show up in the hash if the upload treated the picture as text.
        QByteArray picture("\x89PNG\r\n\x1a\n", 8);
        picture.append(QByteArray(5000, '\x7f'));
        // A bare quote would end the file name early in the part's header. The name is therefore
        // expected to arrive without its quotes, the Persian letters and the space intact.
        const ApiResponse response = await(user.client->upload(picture, QStringLiteral("عکس \"من\".png")));
        QVERIFY(response.asMap().value(QStringLiteral("avatar")).toString().endsWith(QStringLiteral(".png")));

        const QJsonArray uploads = m_service->control(QStringLiteral("uploads")).toArray();
        QCOMPARE(uploads.size(), 1);
        const QJsonObject upload = uploads[0].toObject();
        QCOMPARE(upload[QStringLiteral("file_name")].toString(), QStringLiteral("عکس من.png"));
        QCOMPARE(upload[QStringLiteral("content_type")].toString(), QStringLiteral("image/png"));
        QCOMPARE(upload[QStringLiteral("size")].toInt(), picture.size());
        // The size alone would not notice changed bytes; the hash shows that the picture arrived
        // exactly as given.
        QCOMPARE(upload[QStringLiteral("sha256")].toString(),
                 QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex()));
        QCOMPARE(requestsTo(QStringLiteral("/me/avatar"))[0][QStringLiteral("bearer")].toString(), user.session.access);
    }

    void concurrentRequestsShareOneRefresh()
    {
        const Signed user = signedIn(10);
        std::vector<QCoro::Task<ApiResponse>> calls;
        // QCoro tasks start running when they are created, so all 50 requests are under way before
        // the first is awaited. Awaiting inside this loop would let the first call finish the
        // refresh alone and the test would prove nothing about sharing.
        for (int i = 0; i < 50; ++i)
            calls.push_back(user.client->get(kConfigPath));
        for (auto& call : calls)
            QVERIFY(await(std::move(call)).ok);

        // The first caller's refresh serves the other 49 too. A second one would send a refresh
        // token that the first had already spent.
        QCOMPARE(refreshes(), 1);
        const QString renewed = user.tokens->accessToken();
        QVERIFY(renewed != user.session.access);
        const QJsonArray requests = requestsTo(kConfigPath);
        QCOMPARE(requests.size(), 50);
        // No request may slip out with the old token while the refresh is running, so the 50
        // bearers must all be the renewed one.
        for (const QJsonValue& request : requests)
            QCOMPARE(request[QStringLiteral("bearer")].toString(), renewed);
        const QJsonObject refreshBody =
            QJsonDocument::fromJson(requestsTo(kRefreshPath)[0][QStringLiteral("body")].toString().toUtf8()).object();
        QCOMPARE(refreshBody[QStringLiteral("refresh")].toString(), user.session.refresh);
        QCOMPARE(refreshBody[QStringLiteral("device_id")].toString(), user.tokens->deviceId());
        // The refresh identifies itself by its body alone; the expiring access token is not sent
        // along.
        QCOMPARE(requestsTo(kRefreshPath)[0][QStringLiteral("bearer")].toString(), QString());
    }

    void refreshesAheadOfExpiry_data()
    {
        // The limit lies between the rows for 29 and 31 seconds. The gap leaves room for the time
        // that passes between signing in and sending: the 31-second row has to send its request
        // within about a second.
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("31 s left: used as it is") << qint64(31) << 0;
        QTest::newRow("29 s left: renewed first") << qint64(29) << 1;
        QTest::newRow("expired: renewed first") << qint64(-5) << 1;
    }

    void refreshesAheadOfExpiry()
    {
        QFETCH(qint64, secondsLeft);
        QFETCH(int, refreshes);
        const Signed user = signedIn(secondsLeft);
        QVERIFY(await(user.client->get(kConfigPath)).ok);
        // Written with this-> because the fetched column is a local variable that hides the method
        // of the same name.
        QCOMPARE(this->refreshes(), refreshes);
    }

    // Each request checks the token saved at that moment, however many went before it with
    // another one.
    void expiryOfANewlySavedTokenCounts_data()
    {
        QTest::addColumn<qint64>("laterSecondsLeft");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("an hour left: used as it is") << qint64(3600) << 0;
        QTest::newRow("29 s left: renewed first") << qint64(29) << 1;
        QTest::newRow("expired: renewed first") << qint64(-5) << 1;
    }

    void expiryOfANewlySavedTokenCounts()
    {
        QFETCH(qint64, laterSecondsLeft);
        QFETCH(int, refreshes);
        // Two requests with an hour-long token give the client the chance to remember that expiry.
        // If it did, the token saved next would be judged by the old one and the 29-second row
        // would see no refresh.
        const Signed user = signedIn(3600);
        QVERIFY(await(user.client->get(kConfigPath)).ok);
        QVERIFY(await(user.client->get(kConfigPath)).ok);
        const test::SessionTokens later = test::openSession(*m_service, laterSecondsLeft);
        await(user.tokens->saveTokens(later.access, later.refresh));
        QVERIFY(await(user.client->get(kConfigPath)).ok);
        QCOMPARE(this->refreshes(), refreshes);
        QCOMPARE(requestsTo(kConfigPath).size(), 3);
        // Both sides are booleans. With an hour left there is no refresh and the third request
        // must carry the saved token; with 29 seconds left there is one, and the bearer must
        // differ from it.
        QCOMPARE(requestsTo(kConfigPath)[2][QStringLiteral("bearer")].toString() == later.access, refreshes == 0);
    }

    void tokensWithoutIntegerExpiryAreNeverRenewedAhead_data()
    {
        // Read leniently, an expiry of "1" or 1.5 would be a moment in 1970, long past, and would
        // cause a refresh. The rows therefore fail if text or a fraction is taken for an expiry.
        QTest::addColumn<QString>("access");
        QTest::newRow("no exp") << jwtWithPayload(R"({"sub":"1"})");
        QTest::newRow("exp is text") << jwtWithPayload(R"({"exp":"1"})");
        QTest::newRow("exp has a fraction") << jwtWithPayload(R"({"exp":1.5})");
        QTest::newRow("payload is not JSON") << jwtWithPayload("not json");
        QTest::newRow("payload is a list") << jwtWithPayload("[1]");
        QTest::newRow("two parts") << QStringLiteral("abc.def");
        QTest::newRow("opaque") << QStringLiteral("opaque-token");
    }

    void tokensWithoutIntegerExpiryAreNeverRenewedAhead()
    {
        QFETCH(QString, access);
        const Signed user = signedIn();
        // Replaces only the access token. The refresh token stays valid, so a renewal would be
        // possible, and a count of zero means the client did not try one.
        await(user.tokens->saveTokens(access, user.session.refresh));
        await(user.client->get(kConfigPath));
        QCOMPARE(refreshes(), 0);
        QCOMPARE(requestsTo(kConfigPath)[0][QStringLiteral("bearer")].toString(), access);
    }

    void rejectedTokenIsRefreshedAndRetriedOnce()
    {
        // The token has an hour left, so the single refresh counted below can come only from the
        // rejection, not from renewal ahead of expiry.
        const Signed user = signedIn();
        expireOnce(kConfigPath);
        QVERIFY(await(user.client->get(kConfigPath)).ok);
        QCOMPARE(refreshes(), 1);
        const QJsonArray attempts = requestsTo(kConfigPath);
        QCOMPARE(attempts.size(), 2);
        QCOMPARE(attempts[0][QStringLiteral("bearer")].toString(), user.session.access);
        QCOMPARE(attempts[1][QStringLiteral("bearer")].toString(), user.tokens->accessToken());
        QVERIFY(user.tokens->accessToken() != user.session.access);
    }

    void secondRejectionReachesTheCaller()
    {
        const Signed user = signedIn();
        // No "times" here, so the retry is refused like the first attempt: request, 401, refresh,
        // request, 401. The second refusal goes to the caller and starts no further refresh.
        m_service->control(QStringLiteral("fail"),
                           {{QStringLiteral("path"), kConfigPath},
                            {QStringLiteral("status"), 401},
                            {QStringLiteral("body"), QStringLiteral(R"({"ok": false, "error": {"code": "token_expired", "message": "دوم"}})")}});
        const ApiException error = failureOf(user.client->get(kConfigPath));
        QCOMPARE(error.code(), QStringLiteral("token_expired"));
        QCOMPARE(error.message(), QStringLiteral("دوم"));
        QCOMPARE(refreshes(), 1);
        QCOMPARE(requestsTo(kConfigPath).size(), 2);
    }

    void withoutRefreshTokenNoRefreshIsTried()
    {
        const auto tokens = test::freshTokenStorage();
        // An access token with an empty refresh token: there is something to send, but nothing to
        // renew it with. Being no JWT, it shows no expiry either.
        await(tokens->saveTokens(QStringLiteral("stale-access"), QString()));
        const auto client = ApiClient::create(tokens);
        m_service->control(QStringLiteral("reject-token"), {{QStringLiteral("token"), QStringLiteral("stale-access")}});
        QSignalSpy expired(client.get(), &ApiClient::sessionExpired);

        const ApiException error = failureOf(client->get(kConfigPath));
        QVERIFY(error.isAuthFailure());
        QCOMPARE(refreshes(), 0);
        QCOMPARE(requestsTo(kConfigPath).size(), 1);
        // The signal belongs to a refused refresh. Here none was sent, so the caller gets the
        // failure and no session end is announced.
        QCOMPARE(expired.count(), 0);
    }

    void rejectedRefreshEndsTheSession()
    {
        const Signed user = signedIn();
        answerRefresh(401, R"({"ok": false, "error": {"code": "invalid_refresh", "message": "دوباره وارد شوید.", "action": "login"}})");
        expireOnce(kConfigPath);
        QSignalSpy expired(user.client.get(), &ApiClient::sessionExpired);

        const ApiException error = failureOf(user.client->get(kConfigPath));
        // The caller sees the error of its own request, not the "invalid_refresh" of the refresh
        // made on its behalf.
        QCOMPARE(error.code(), QStringLiteral("token_expired"));
        QCOMPARE(expired.count(), 1);
        QVERIFY(!user.tokens->hasSession());
        QCOMPARE(user.tokens->accessToken(), QString());
        QCOMPARE(user.tokens->refreshToken(), QString());
        // With the session gone there is no new token to retry with, so the first attempt stays
        // the only one.
        QCOMPARE(requestsTo(kConfigPath).size(), 1);
    }

    void rejectedRefreshAheadOfExpirySendsTheRequestWithoutToken()
    {
        const Signed user = signedIn(10);
        // A 400 in the service's error envelope ends the session just as the 401 does in the test
        // before.
        answerRefresh(400, R"({"ok": false, "error": {"code": "invalid_request", "message": "m"}})");
        QSignalSpy expired(user.client.get(), &ApiClient::sessionExpired);

        // Unlike a refusal after a 401, this one comes before the request was sent. The request
        // still goes out, without a bearer, and succeeds because this route answers without one.
        QVERIFY(await(user.client->get(kConfigPath)).ok);
        QCOMPARE(expired.count(), 1);
        QVERIFY(!user.tokens->hasSession());
        QCOMPARE(requestsTo(kConfigPath)[0][QStringLiteral("bearer")].toString(), QString());
    }

    void refreshThatIsNoRejectionKeepsTheTokens_data()
    {
        // The status alone does not decide. A 403 with an HTML page is no answer from the service,
        // and 408 and 429 are temporary even inside a proper error envelope, so the session
        // outlives them all.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("server failure") << 503 << QByteArray(R"({"ok": false, "error": {"code": "down", "message": "m"}})") << QByteArray("application/json");
        QTest::newRow("captive portal page") << 200 << QByteArray("<html><body>Sign in to the Wi-Fi</body></html>") << QByteArray("text/html");
        QTest::newRow("proxy page with an error status") << 403 << QByteArray("<html>Access denied by proxy</html>") << QByteArray("text/html");
        QTest::newRow("JSON that is not the envelope") << 200 << QByteArray(R"({"portal": true})") << QByteArray("application/json");
        QTest::newRow("time-out status") << 408 << QByteArray(R"({"ok": false, "error": {"code": "timeout", "message": "m"}})") << QByteArray("application/json");
        QTest::newRow("throttled") << 429 << QByteArray(R"({"ok": false, "error": {"code": "rate_limited", "message": "m"}})") << QByteArray("application/json");
    }

    void refreshThatIsNoRejectionKeepsTheTokens()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        const Signed user = signedIn();
        // Scripted before the request, which is refused once and so leads straight to this
        // refresh.
        answerRefresh(status, body, contentType);
        expireOnce(kConfigPath);
        QSignalSpy expired(user.client.get(), &ApiClient::sessionExpired);

        const ApiException error = failureOf(user.client->get(kConfigPath));
        // The failed refresh stays hidden from the caller, who gets the original rejection and may
        // try again later with the kept tokens.
        QCOMPARE(error.code(), QStringLiteral("token_expired"));
        QCOMPARE(expired.count(), 0);
        QCOMPARE(user.tokens->accessToken(), user.session.access);
        QCOMPARE(user.tokens->refreshToken(), user.session.refresh);
        QCOMPARE(refreshes(), 1);
    }

    void refreshTimeOutKeepsTokensAndStopsRenewingAhead()
    {
        // The receive time-out must still let ordinary requests through on a busy machine.
        const Signed user = signedIn(10, ApiLimits{.connect = std::chrono::seconds(5), .transfer = std::chrono::milliseconds(1500)});
        // The reply is held for 6000 ms against a transfer limit of 1500 ms, so the refresh times
        // out well before it. The waiting request then goes out with the old token, which still
        // has seconds to live.
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), kRefreshPath}, {QStringLiteral("ms"), 6000}});
        QSignalSpy expired(user.client.get(), &ApiClient::sessionExpired);

        QVERIFY(await(user.client->get(kConfigPath)).ok);
        QCOMPARE(user.tokens->accessToken(), user.session.access);
        QCOMPARE(expired.count(), 0);
        // With the delay gone a second refresh would succeed, so a count that stays at 1 shows
        // that the client did not attempt one.
        m_service->control(QStringLiteral("clear"), {{QStringLiteral("path"), kRefreshPath}});
        QVERIFY(await(user.client->get(kConfigPath)).ok);
        QCOMPARE(refreshes(), 1);
    }

    // The service renews the session, and the connection drops before its reply arrives. The
    // refresh token it was sent is spent: a second send could only be refused, and would end the
    // session. So the refresh is sent once and ends offline, with the tokens kept.
    void refreshWhoseReplyIsLostIsSentOnce_data()
    {
        QTest::addColumn<qint64>("accessTtl");
        QTest::addColumn<bool>("rejectedFirst");
        QTest::newRow("renewal ahead of expiry") << qint64(10) << false;
        QTest::newRow("renewal after a rejection") << qint64(3600) << true;
    }

    void refreshWhoseReplyIsLostIsSentOnce()
    {
        QFETCH(qint64, accessTtl);
        QFETCH(bool, rejectedFirst);
        const Signed user = signedIn(accessTtl);
        m_service->control(QStringLiteral("drop"), {{QStringLiteral("path"), kRefreshPath}, {QStringLiteral("times"), 1}});
        if (rejectedFirst)
            expireOnce(kConfigPath);
        QSignalSpy expired(user.client.get(), &ApiClient::sessionExpired);

        // The same lost reply ends differently for the caller. Ahead of expiry the old token is
        // still accepted and the request succeeds; after a rejection there is no new token, so the
        // rejection itself is reported.
        if (rejectedFirst)
            QCOMPARE(failureOf(user.client->get(kConfigPath)).code(), QStringLiteral("token_expired"));
        else
            QVERIFY(await(user.client->get(kConfigPath)).ok);
        QCOMPARE(expired.count(), 0);
        QCOMPARE(user.tokens->accessToken(), user.session.access);
        QCOMPARE(user.tokens->refreshToken(), user.session.refresh);
        QCOMPARE(refreshes(), 1);
    }

    void stillExpiringTokenStopsRenewingAhead()
    {
        // Set before signing in. Renewed tokens also live only 10 seconds and so fall at once
        // inside the renewal window; without a stop, each request would bring another refresh.
        m_service->control(QStringLiteral("session-policy"), {{QStringLiteral("access_ttl"), 10}});
        const Signed user = signedIn(10);
        QVERIFY(await(user.client->get(kConfigPath)).ok);
        QCOMPARE(refreshes(), 1);
        const QString renewed = user.tokens->accessToken();
        QVERIFY(renewed != user.session.access);

        for (int i = 0; i < 3; ++i)
            QVERIFY(await(user.client->get(kConfigPath)).ok);
        // One refresh for four requests: the first renewed, and the three after it used the
        // renewed token as it was.
        QCOMPARE(refreshes(), 1);
        // A rejection still renews the session.
        expireOnce(kConfigPath);
        QVERIFY(await(user.client->get(kConfigPath)).ok);
        QCOMPARE(refreshes(), 2);
    }

    void refreshReplyWithoutRefreshTokenKeepsTheOldOne()
    {
        // The refresh reply then brings an access token only. Saving an empty refresh token in its
        // place would leave the session impossible to renew.
        m_service->control(QStringLiteral("session-policy"), {{QStringLiteral("rotate"), false}});
        const Signed user = signedIn(10);
        QVERIFY(await(user.client->get(kConfigPath)).ok);
        QCOMPARE(refreshes(), 1);
        QVERIFY(user.tokens->accessToken() != user.session.access);
        QCOMPARE(user.tokens->refreshToken(), user.session.refresh);
    }

    void refreshSuccessWithoutAccessFailsTheWaitingCallers()
    {
        const Signed user = signedIn(10);
        // A success without an access token is neither a refusal nor usable. The "x" must not be
        // saved, or the stored refresh token would no longer be the one the service gave out.
        answerRefresh(200, R"({"ok": true, "data": {"refresh": "x"}})");
        std::vector<QCoro::Task<ApiResponse>> calls;
        for (int i = 0; i < 3; ++i)
            calls.push_back(user.client->get(kConfigPath));
        // The three calls were started before the first is awaited, so they wait on one refresh
        // and must each fail. None falls back to the old token, which is why no request reaches
        // the route.
        for (auto& call : calls) {
            const ApiException error = failureOf(std::move(call));
            QCOMPARE(error.code(), QStringLiteral("unknown_error"));
        }
        QCOMPARE(refreshes(), 1);
        QCOMPARE(user.tokens->refreshToken(), user.session.refresh);
        QCOMPARE(requestsTo(kConfigPath).size(), 0);
    }

    void disposedClientAnnouncesNothing()
    {
        const Signed user = signedIn();
        answerRefresh(401, R"({"ok": false, "error": {"code": "invalid_refresh", "message": "m"}})");
        expireOnce(kConfigPath);
        QSignalSpy expired(user.client.get(), &ApiClient::sessionExpired);
        // Disposing silences the signal but does not stop the client: the request below still
        // runs, and the refused refresh still clears the tokens.
        user.client->dispose();
        failureOf(user.client->get(kConfigPath));
        QCOMPARE(expired.count(), 0);
        QVERIFY(!user.tokens->hasSession());
    }

private:
    // The diagnostic lines printed while `work` runs with the debug flag on.
    template<typename Work>
    QString debugLinesOf(Work work)
    {
        // Removed from disk when the function returns, so the lines have to be read before that.
        QTemporaryFile captured;
        if (!captured.open())
            return QStringLiteral("no file to capture the lines");
        // Keeps the real stderr to put back later. Redirecting the descriptor catches whatever is
        // written to it, by whichever layer.
        const int savedStderr = dup(STDERR_FILENO);
        dup2(captured.handle(), STDERR_FILENO);
        // The environment is global to the process. The site address stays the same, so a client
        // made earlier still reaches the service; only the debug flag changes.
        Env::set(Env{Flavor::dev, m_service->siteUrl(), true});
        // A failing call is allowed, since only the printed lines matter. Swallowing it here lets
        // the steps below restore the flag and stderr.
        try {
            work();
        } catch (const ApiException&) {
        }
        Env::set(Env{Flavor::dev, m_service->siteUrl(), false});
        // Has to come before stderr is put back, or text still in the buffer would go to the real
        // stderr and be missing from the result.
        fflush(stderr);
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
        // The duplicated descriptor shares its position with the file, which stands at the end
        // after the writes.
        captured.seek(0);
        return QString::fromUtf8(captured.readAll());
    }

private slots:
    // With the debug flag on, "[api] " lines describe requests and refreshes, but never carry a
    // token, and request bodies (passwords, codes) are not printed at all.
    void debugLinesCarryNoSecrets()
    {
        // Ten seconds left makes the first request renew ahead, and the scripted rejection then
        // makes it renew again, so both kinds of refresh pass through the captured lines.
        const Signed user = signedIn(10);
        expireOnce(kConfigPath);
        const QString lines = debugLinesOf([&] {
            await(user.client->get(kConfigPath));
            await(user.client->post(QStringLiteral("/probe/login"), QJsonObject{{QStringLiteral("password"), QStringLiteral("s3cret-pass")},
                                                                                  {QStringLiteral("code"), QStringLiteral("482913")}}));
        });
        // These three checks show that the lines were captured at all; without them an empty text
        // would pass the search for secrets.
        QVERIFY2(lines.contains(QStringLiteral("[api] GET /app/config")), qPrintable(lines));
        QVERIFY(lines.contains(QStringLiteral("[api] refresh: ok")));
        QVERIFY(lines.contains(QStringLiteral("/probe/login")));
        // Built after the run, so the storage yields the newest tokens while the session still
        // holds the first ones. "Bearer" is on the list to catch a printed authorization header
        // whatever its token.
        for (const QString& secret : {user.session.access, user.session.refresh, user.tokens->accessToken(),
                                      user.tokens->refreshToken(), QStringLiteral("Bearer"),
                                      QStringLiteral("s3cret-pass"), QStringLiteral("482913")})
            QVERIFY2(!lines.contains(secret), qPrintable(secret));
    }

    // A server failure's line quotes Qt's text, which names the request's address: without its
    // query, as every other line.
    void serverFailureLineCarriesNoQuery()
    {
        const QString path = QStringLiteral("/probe/search");
        // The body says "ok" but the status is 500, and the status is enough for the failure line
        // to be printed.
        m_service->control(QStringLiteral("fail"), {{QStringLiteral("path"), path},
                                                    {QStringLiteral("status"), 500},
                                                    {QStringLiteral("body"), QStringLiteral(R"({"ok": true})")}});
        const Signed user = signedIn();
        const QString lines = debugLinesOf([&] {
            await(user.client->get(path, QUrlQuery(QStringLiteral("q=private-words&who=listener-xyz"))));
        });
        QVERIFY2(lines.contains(QStringLiteral("خطای 500 روی /probe/search: ")), qPrintable(lines));
        // Qt's text has to be there with its address. If it were simply left out, the check for
        // the query words below would pass without proving anything.
        QVERIFY2(lines.contains(m_service->siteUrl()), qPrintable(lines));
        QVERIFY2(!lines.contains(QStringLiteral("private-words")) && !lines.contains(QStringLiteral("listener-xyz")), qPrintable(lines));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header; without it the slots and meta-object would be undefined.
LIRAFON_TEST_MAIN(TestApiClient)
#include "tst_api_client.moc"
