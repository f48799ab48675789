// Every kind of reply and failure of the REST service, as the client's callers see it: the
// success envelope, or an ApiException with its code, Persian message, action and classification.
#include "api_session.h"
#include "fake_service_process.h"
#include "await.h"
#include "test_environment.h"

#include "core/config/env.h"
#include "core/network/api_client.h"
#include "core/network/transport_failure.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>

#include <cstring>

using namespace lirafon;
using lirafon::test::await;

namespace {

// The cases script a reply for this path on the fake service first and request it afterwards, so
// the order of those two steps decides what the client gets.
const QString kProbePath = QStringLiteral("/probe/reply");
// 65536 bytes, handed to the client as maxReplyBytes in replySizeCap, whose rows stream exactly
// this many bytes and one more to pin the limit to the byte.
constexpr qint64 kTestCap = 64 * 1024;
// Too much to arrive within the ten-second deadline of replySizeCap at the pace of its rows: 16384
// bytes every 50 ms come to about 3.3 MB in that time.
constexpr qint64 kHuge = 512LL * 1024 * 1024;

// Decodes the Persian literals and the api_messages constants as UTF-8, so that they compare equal
// to the QString messages of an ApiException.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The cases share one service process and, unless they need limits of their own, one client. A
// slot whose name ends in _data fills the table for the slot of the same name, which Qt Test then
// runs once per row. The class has Q_OBJECT and lives in a .cpp file, so the moc output has to be
// included after it, at the end of the file.
class TestApiErrors : public QObject {
    Q_OBJECT

private:
    // Started once for the whole class and reset before each case or row, so a case must script
    // the service itself and cannot count on what an earlier one set.
    std::unique_ptr<test::FakeServiceProcess> m_service;
    // Keeps the default limits. Cases about time-outs or sizes create a client of their own
    // instead of changing this one, which would affect the cases after them.
    std::shared_ptr<ApiClient> m_client;

    // Runs the call to its end and hands back a copy of the ApiException it threw, so that a case
    // can compare its parts. Exceptions of other types pass through to the caller. The task is
    // taken by value and moved on, so a caller holding a named task has to move it in.
    ApiException failureOf(QCoro::Task<ApiResponse> call)
    {
        try {
            await(std::move(call));
        } catch (const ApiException& error) {
            return error;
        }
        // Reached only when the call returned normally. QFAIL is no use here, as by default it
        // leaves the function with a plain return, and this one has to return a value.
        throw std::runtime_error("the call succeeded where it should have failed");
    }

    // Scripts the reply for kProbePath. The command is called "fail", yet the status decides what
    // it amounts to: successEnvelope sends its 200 replies through it too. The body travels as
    // text inside the command, so it has to be valid UTF-8; other bytes would be replaced on the
    // way.
    void answer(int status, const QByteArray& body, const QByteArray& contentType)
    {
        m_service->control(QStringLiteral("fail"), {{QStringLiteral("path"), kProbePath},
                                                    {QStringLiteral("status"), status},
                                                    {QStringLiteral("body"), QString::fromUtf8(body)},
                                                    {QStringLiteral("content_type"), QString::fromUtf8(contentType)}});
    }

private slots:
    // The service comes first, because a client keeps the address it was created with, which is
    // also what connectionRefused relies on.
    void initTestCase()
    {
        m_service = test::startServiceForClients();
        m_client = ApiClient::create(test::freshTokenStorage());
    }

    // Qt Test calls this before each row of a table as well as before each plain case, so a hold
    // or stream set by one row does not reach the next.
    void init() { m_service->reset(); }

    // "data" is what the response must carry as it came, "asMap" the same seen as an object: empty
    // for null, a list or a text, so callers get an object in each case.
    void successEnvelope_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QJsonObject>("asMap");
        QTest::addColumn<bool>("hasMeta");

        // A missing data has to come out as JSON null. QJsonValue compares types too, so an
        // Undefined value would not pass.
        QTest::newRow("no data") << QByteArray(R"({"ok": true})") << QJsonValue(QJsonValue::Null) << QJsonObject() << false;
        QTest::newRow("data is a list")
            << QByteArray(R"({"ok": true, "data": [1, 2]})") << QJsonValue(QJsonArray{1, 2}) << QJsonObject() << false;
        // The three numbers in meta differ, so reading the wrong key cannot give the expected 5
        // for total_pages.
        QTest::newRow("data and meta")
            << QByteArray(R"({"ok": true, "data": {"title": "آهنگ"}, "meta": {"page": 2, "total_pages": 5, "total": 90}})")
            << QJsonValue(QJsonObject{{"title", text("آهنگ")}}) << QJsonObject{{"title", text("آهنگ")}} << true;
        // A meta of the wrong type is dropped and the reply still counts as a success, with its
        // data intact.
        QTest::newRow("meta that is not an object")
            << QByteArray(R"({"ok": true, "data": "x", "meta": [1]})") << QJsonValue("x") << QJsonObject() << false;
    }

    void successEnvelope()
    {
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, data);
        QFETCH(QJsonObject, asMap);
        QFETCH(bool, hasMeta);
        answer(200, body, "application/json");

        const ApiResponse response = await(m_client->get(kProbePath));
        QVERIFY(response.ok);
        QVERIFY(!response.error);
        QCOMPARE(response.data, data);
        QCOMPARE(response.asMap(), asMap);
        QCOMPARE(response.meta.has_value(), hasMeta);
        // The comparison before this ends the case when meta is unexpectedly absent, so the
        // optional is read only when it holds a value.
        if (hasMeta)
            QCOMPARE(response.meta->value(QStringLiteral("total_pages")).toInt(), 5);
    }

    // Each row gives a reply and the whole exception expected from it. No row expects
    // isAuthFailure and needsLogin together: a failure is put down to one of them or to neither.
    void failure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("action"); // "" for none
        QTest::addColumn<bool>("isAuthFailure");
        QTest::addColumn<bool>("needsLogin");

        const QByteArray json = "application/json";
        const QString unknown = text(api_messages::kUnknown);
        const QString unreadable = text(api_messages::kUnreadable);

        // Statuses below 500 are read as the service's envelope.
        QTest::newRow("ok is the text true") << 200 << QByteArray(R"({"ok": "true"})") << json << QStringLiteral("unknown_error") << unknown << QStringLiteral("") << false << false;
        // The body parses but is no envelope, so the message is kUnknown; kUnreadable is for
        // bodies that are not JSON at all.
        QTest::newRow("object without ok") << 200 << QByteArray(R"({"data": 1})") << json << QStringLiteral("unknown_error") << unknown << QStringLiteral("") << false << false;
        // With no error object to read there is neither code nor message, and the fallback pair is
        // used. The status 400 plays no part in the text.
        QTest::newRow("error is not an object") << 400 << QByteArray(R"({"ok": false, "error": "bad"})") << json << QStringLiteral("unknown_error") << unknown << QStringLiteral("") << false << false;
        QTest::newRow("token_expired")
            << 401 << QByteArray(R"({"ok": false, "error": {"code": "token_expired", "message": "نشست منقضی شد."}})") << json
            << QStringLiteral("token_expired") << text("نشست منقضی شد.") << QStringLiteral("") << true << false;
        QTest::newRow("unauthorized") << 401 << QByteArray(R"({"ok": false, "error": {"code": "unauthorized", "message": "m"}})") << json << QStringLiteral("unauthorized") << QStringLiteral("m") << QStringLiteral("") << true << false;
        // Despite its name this code counts as an authentication failure and does not set
        // needsLogin; among the codes here only invalid_refresh does that.
        QTest::newRow("login_required") << 401 << QByteArray(R"({"ok": false, "error": {"code": "login_required", "message": "m"}})") << json << QStringLiteral("login_required") << QStringLiteral("m") << QStringLiteral("") << true << false;
        QTest::newRow("invalid_token") << 401 << QByteArray(R"({"ok": false, "error": {"code": "invalid_token", "message": "m"}})") << json << QStringLiteral("invalid_token") << QStringLiteral("m") << QStringLiteral("") << true << false;
        // The code "x" means nothing to the client and the status is 403, so the action alone
        // makes this an authentication failure.
        QTest::newRow("action refresh") << 403 << QByteArray(R"({"ok": false, "error": {"code": "x", "message": "m", "action": "refresh"}})") << json << QStringLiteral("x") << QStringLiteral("m") << QStringLiteral("refresh") << true << false;
        // The same 401 as the rows above with the opposite classification, which shows that the
        // code decides and not the status.
        QTest::newRow("invalid_refresh") << 401 << QByteArray(R"({"ok": false, "error": {"code": "invalid_refresh", "message": "m"}})") << json << QStringLiteral("invalid_refresh") << QStringLiteral("m") << QStringLiteral("") << false << true;
        QTest::newRow("action login") << 403 << QByteArray(R"({"ok": false, "error": {"code": "x", "message": "m", "action": "login"}})") << json << QStringLiteral("x") << QStringLiteral("m") << QStringLiteral("login") << false << true;
        // The details are there to show that they do not disturb the reading of the other fields;
        // failure() does not compare them.
        QTest::newRow("other code with details")
            << 422 << QByteArray(R"({"ok": false, "error": {"code": "download_limit", "message": "سقف دانلود پر شده است.", "details": {"limit": 3}}})")
            << json << QStringLiteral("download_limit") << text("سقف دانلود پر شده است.") << QStringLiteral("") << false << false;
        // Numbers and booleans are turned into their text, 42 into "42" and true into "true",
        // while a null action counts as no action.
        QTest::newRow("values that are not text")
            << 422 << QByteArray(R"({"ok": false, "error": {"code": 42, "message": true, "action": null}})") << json << QStringLiteral("42") << QStringLiteral("true") << QStringLiteral("") << false << false;
        // An empty message is passed on as it is here, whereas the 599 row below expects one to be
        // replaced by a text made from the status.
        QTest::newRow("empty message below 500 is kept")
            << 400 << QByteArray(R"({"ok": false, "error": {"code": "x", "message": ""}})") << json << QStringLiteral("x") << QStringLiteral("") << QStringLiteral("") << false << false;
        QTest::newRow("html page below 500") << 404 << QByteArray("<html><body>Not Found</body></html>") << QByteArray("text/html") << QStringLiteral("unknown_error") << unreadable << QStringLiteral("") << false << false;
        // A 401 alone does not make an authentication failure: with no body there is no code to go
        // by, so both flags stay false.
        QTest::newRow("empty body") << 401 << QByteArray() << json << QStringLiteral("unknown_error") << unreadable << QStringLiteral("") << false << false;

        // 500 and above fail in the HTTP layer and go through the transport rules.
        QTest::newRow("503 html") << 503 << QByteArray("<html>Service Unavailable</html>") << QByteArray("text/html") << QStringLiteral("unknown_error") << unreadable << QStringLiteral("") << false << false;
        // The envelope claims success but the status says otherwise. The status wins, and as the
        // body holds no error of its own, the message comes from the status table.
        QTest::newRow("500 success envelope") << 500 << QByteArray(R"({"ok": true})") << json << QStringLiteral("network_error") << text(api_messages::kServerError) << QStringLiteral("") << false << false;
        QTest::newRow("502 success envelope") << 502 << QByteArray(R"({"ok": true})") << json << QStringLiteral("network_error") << text(api_messages::kUnavailable) << QStringLiteral("") << false << false;
        QTest::newRow("503 success envelope") << 503 << QByteArray(R"({"ok": true})") << json << QStringLiteral("network_error") << text(api_messages::kUnavailable) << QStringLiteral("") << false << false;
        QTest::newRow("504 success envelope") << 504 << QByteArray(R"({"ok": true})") << json << QStringLiteral("network_error") << text(api_messages::kUnavailable) << QStringLiteral("") << false << false;
        // This status has no entry of its own, so the general text with the number in it is used.
        // The empty message counts as none, and the missing code becomes network_error.
        QTest::newRow("599 with an empty message")
            << 599 << QByteArray(R"({"ok": false, "error": {"message": ""}})") << json << QStringLiteral("network_error")
            << text("ارتباط با سرور ناموفق بود (کد 599).") << QStringLiteral("") << false << false;
        // A code and message from the service take precedence over the table, which would have
        // given kServerError for 500.
        QTest::newRow("500 with the service's own failure")
            << 500 << QByteArray(R"({"ok": false, "error": {"code": "db", "message": "m"}})") << json << QStringLiteral("db") << QStringLiteral("m") << QStringLiteral("") << false << false;
        // An object without ok is not taken for an envelope even here, so it ends as kUnknown and
        // not as the table's text for 501.
        QTest::newRow("501 object without ok") << 501 << QByteArray("{}") << json << QStringLiteral("unknown_error") << unknown << QStringLiteral("") << false << false;
        // The action is honoured at 500 and above as well, so a sign-in demand is not lost behind
        // a server error.
        QTest::newRow("503 asking for a new sign-in")
            << 503 << QByteArray(R"({"ok": false, "error": {"code": "maintenance", "message": "m", "action": "login"}})") << json << QStringLiteral("maintenance") << QStringLiteral("m") << QStringLiteral("login") << false << true;
    }

    void failure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, action);
        QFETCH(bool, isAuthFailure);
        QFETCH(bool, needsLogin);
        answer(status, body, contentType);

        const ApiException error = failureOf(m_client->get(kProbePath));
        QCOMPARE(error.code(), code);
        QCOMPARE(error.message(), message);
        // value_or makes a missing action and an empty one look alike; the comparison after it
        // tells them apart, as a present but empty action would fail there.
        QCOMPARE(error.action().value_or(QString()), action);
        QCOMPARE(error.action().has_value(), !action.isEmpty());
        QCOMPARE(error.isAuthFailure(), isAuthFailure);
        QCOMPARE(error.needsLogin(), needsLogin);
        // For the code "x" and the message "m" this is "ApiException(x): m", and what() must hold
        // the same text in UTF-8.
        QCOMPARE(error.toString(), QStringLiteral("ApiException(") + code + QStringLiteral("): ") + message);
        QCOMPARE(QString::fromUtf8(error.what()), error.toString());
        // Screens show the message as it is.
        QCOMPARE(userMessageFor(std::make_exception_ptr(error)), message);
    }

    // The service produces the broken body itself, and the outcome must match the html rows of
    // failure_data: JSON that cannot be parsed is unreadable, not unknown.
    void malformedJson()
    {
        m_service->control(QStringLiteral("malformed"), {{QStringLiteral("path"), kProbePath}});
        const ApiException error = failureOf(m_client->get(kProbePath));
        QCOMPARE(error.code(), QStringLiteral("unknown_error"));
        QCOMPARE(error.message(), text(api_messages::kUnreadable));
    }

    // A short receive time-out of its own, so that the other cases keep the usual ones on a busy
    // machine. The reply is held back until the client has given up, however slow the machine.
    void receiveTimeout()
    {
        // The hold has to be in place before the request, or the reply could arrive within the 400
        // ms. It is not released in this case, so the transfer time-out is what ends the call.
        m_service->control(QStringLiteral("hold"), {{QStringLiteral("path"), kProbePath}});
        const auto client = ApiClient::create(test::freshTokenStorage(), ApiLimits{.connect = std::chrono::seconds(5), .transfer = std::chrono::milliseconds(400)});
        const ApiException error = failureOf(client->get(kProbePath));
        QCOMPARE(error.code(), QStringLiteral("network_error"));
        QCOMPARE(error.message(), text(api_messages::kNetwork));
        QVERIFY(!error.action());
    }

    // No time at all to connect: the request is given up although the service would answer at
    // once. (Whether it left the client first is a race with Qt's network thread.)
    void connectTimeout()
    {
        // The transfer time-out is left at a roomy 5 seconds, so that the zero for connecting is
        // what ends the call.
        const auto client = ApiClient::create(test::freshTokenStorage(), ApiLimits{.connect = std::chrono::milliseconds(0), .transfer = std::chrono::seconds(5)});
        const ApiException error = failureOf(client->get(kProbePath));
        QCOMPARE(error.code(), QStringLiteral("network_error"));
        QCOMPARE(error.message(), text(api_messages::kNetwork));
    }

    // The connection time-out ends with the request sent: an answer that comes later, within the
    // deadline, is taken.
    void answerAfterTheConnectionTimeOutIsTaken()
    {
        // The reply is scripted first and then held, so that the release further down lets exactly
        // this "late" envelope through.
        answer(200, R"({"ok": true, "data": "late"})", "application/json");
        m_service->control(QStringLiteral("hold"), {{QStringLiteral("path"), kProbePath}});
        const std::chrono::milliseconds connect(2000);
        // Transfer and deadline get 30 seconds each, far beyond the wait below, which leaves the
        // connection time-out as the one limit that could wrongly end the call.
        const auto client = ApiClient::create(test::freshTokenStorage(),
                                              ApiLimits{.connect = connect, .transfer = std::chrono::seconds(30), .deadline = std::chrono::seconds(30)});
        // Started before the request, so the elapsed time is no shorter than what the client's own
        // connection timer has counted.
        QElapsedTimer started;
        started.start();
        // A QCoro task starts running when it is called, not when it is awaited, so the request is
        // already under way while the test waits for it.
        QCoro::Task<ApiResponse> call = client->get(kProbePath);
        // Waits until the service has seen the request, for only then is the connection phase
        // surely over. The 20 seconds leave room for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(test::countRequests(*m_service, QStringLiteral("GET"), kProbePath), 1, 20'000);
        // Waits until 500 ms past the connection time-out: if the request took 300 ms to show up,
        // that is 2000 - 300 + 500 = 2200 ms.
        QTest::qWait(int(connect.count() - started.elapsed()) + 500);
        m_service->control(QStringLiteral("release"), {{QStringLiteral("path"), kProbePath}});
        QCOMPARE(await(std::move(call)).data, QJsonValue(QStringLiteral("late")));
    }

    // The cap, shrunk so that the test streams little; a reply over it is given up as soon as
    // that is known, so the rows that would otherwise run until the deadline end well before it.
    void replySizeCap_data()
    {
        // Counts the whole body, the envelope around the text included, as the cap does.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<qint64>("chunk");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("declared, at the cap") << kTestCap << true << qint64(4096) << 0 << true;
        QTest::newRow("undeclared, at the cap") << kTestCap << false << qint64(4096) << 0 << true;
        QTest::newRow("declared, one byte over") << kTestCap + 1 << true << qint64(4096) << 0 << false;
        QTest::newRow("undeclared, one byte over") << kTestCap + 1 << false << qint64(4096) << 0 << false;
        // At one byte every 200 ms only about 50 bytes would arrive before the deadline, far below
        // the cap, so the declared length alone can cause this refusal.
        QTest::newRow("declared as 512 MB, refused before the body") << kHuge << true << qint64(1) << 200 << false;
        // Nothing is declared, so the bytes have to be counted as they come: four chunks of 16384
        // reach the cap exactly and the fifth goes over it.
        QTest::newRow("undeclared and endless, refused at the cap") << kHuge << false << kTestCap / 4 << 50 << false;
    }

    void replySizeCap()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, declared);
        QFETCH(qint64, chunk);
        QFETCH(int, intervalMs);
        QFETCH(bool, accepted);
        m_service->control(QStringLiteral("stream"), {{QStringLiteral("path"), kProbePath},
                                                      {QStringLiteral("bytes"), bytes},
                                                      {QStringLiteral("content_length"), declared},
                                                      {QStringLiteral("chunk"), chunk},
                                                      {QStringLiteral("interval_ms"), intervalMs}});
        const auto client = ApiClient::create(test::freshTokenStorage(),
                                              ApiLimits{.deadline = std::chrono::seconds(10), .maxReplyBytes = kTestCap});
        if (accepted) {
            const ApiResponse response = await(client->get(kProbePath));
            // The envelope without its text is 21 bytes long, so at the cap of 65536 the text must
            // have 65515 characters.
            QCOMPARE(response.data.toString().size(), bytes - qsizetype(std::strlen(R"({"ok":true,"data":""})")));
            return;
        }
        const ApiException error = failureOf(client->get(kProbePath));
        // The code tells the two ways of giving up apart: the cap ends in unknown_error and the
        // deadline in network_error, so a cap that did not act would show here.
        QCOMPARE(error.code(), QStringLiteral("unknown_error"));
        QCOMPARE(error.message(), text(api_messages::kUnreadable));
    }

    // Long replies are parsed away from the UI thread and short ones at once: both read the same,
    // whole, on either side of where the one way gives way to the other.
    void longRepliesAreReadWhole_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("100 KB") << qint64(100 * 1024);
        QTest::newRow("200 KB") << qint64(200 * 1024);
        // The client below has its default limits, so this row also requires the default cap to
        // lie above 3 MB.
        QTest::newRow("3 MB") << qint64(3 * 1024 * 1024);
    }

    void longRepliesAreReadWhole()
    {
        QFETCH(qint64, bytes);
        m_service->control(QStringLiteral("stream"), {{QStringLiteral("path"), kProbePath},
                                                      {QStringLiteral("bytes"), bytes},
                                                      {QStringLiteral("content_length"), true},
                                                      {QStringLiteral("chunk"), 64 * 1024},
                                                      {QStringLiteral("interval_ms"), 0}});
        const auto client = ApiClient::create(test::freshTokenStorage());
        const ApiResponse response = await(client->get(kProbePath));
        QVERIFY(response.ok);
        // Comparing the length shows that nothing was cut off: 100 KB is 102400 bytes, less 21 for
        // the envelope, which leaves 102379 characters.
        QCOMPARE(response.data.toString().size(), bytes - qsizetype(std::strlen(R"({"ok":true,"data":""})")));
    }

    // A byte every 100 ms never leaves the line silent for the transfer time-out; the deadline ends it.
    void tricklingReplyMeetsTheDeadline()
    {
        // The 60 bytes need about 6 seconds, well past the deadline of 1 second. Without the
        // deadline the reply would arrive complete and failureOf would throw.
        m_service->control(QStringLiteral("stream"), {{QStringLiteral("path"), kProbePath},
                                                      {QStringLiteral("bytes"), 60},
                                                      {QStringLiteral("chunk"), 1},
                                                      {QStringLiteral("interval_ms"), 100}});
        const auto client = ApiClient::create(test::freshTokenStorage(),
                                              ApiLimits{.transfer = std::chrono::seconds(3), .deadline = std::chrono::seconds(1)});
        const ApiException error = failureOf(client->get(kProbePath));
        QCOMPARE(error.code(), QStringLiteral("network_error"));
        QCOMPARE(error.message(), text(api_messages::kNetwork));
    }

    // The avatar upload has a deadline of its own: the service's answer (here a refusal, as
    // nobody is signed in) still arrives after the ordinary deadline has passed. Both replies are
    // held back: the upload's until an ordinary request started after it has met its deadline.
    void uploadHasItsOwnDeadline()
    {
        const QString avatarPath = QStringLiteral("/me/avatar");
        // Both holds are set before either request starts, so neither reply can slip through
        // early.
        for (const QString& path : {avatarPath, kProbePath})
            m_service->control(QStringLiteral("hold"), {{QStringLiteral("path"), path}});
        const auto client = ApiClient::create(test::freshTokenStorage(),
                                              ApiLimits{.deadline = std::chrono::milliseconds(300),
                                                        .uploadDeadline = std::chrono::seconds(60)});
        // The upload is under way from here on, although it is awaited only at the end.
        QCoro::Task<ApiResponse> upload = client->upload(QByteArray(100, 'p'), QStringLiteral("a.png"));
        // This call started after the upload and fails only once its 300 ms are over, so by then
        // the upload has outlived the ordinary deadline too.
        QCOMPARE(failureOf(client->get(kProbePath)).code(), QStringLiteral("network_error"));
        // The upload must have reached the service before its reply is released, and must not have
        // been sent twice.
        QTRY_COMPARE(test::countRequests(*m_service, QStringLiteral("POST"), avatarPath), 1);
        m_service->control(QStringLiteral("release"), {{QStringLiteral("path"), avatarPath}});
        QCOMPARE(failureOf(std::move(upload)).code(), QStringLiteral("login_required"));
    }

    void connectionRefused()
    {
        // A port that was just free and is closed again.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // Has to be read before the close, since a server that is not listening reports port 0.
        const quint16 port = probe.serverPort();
        probe.close();
        Env::set(Env{Flavor::dev, QStringLiteral("http://127.0.0.1:%1").arg(port), false});
        const auto client = ApiClient::create(test::freshTokenStorage());
        // Put back at once, before any check that could end the case early, so that clients
        // created later reach the service again. The client above keeps the closed port.
        Env::set(Env{Flavor::dev, m_service->siteUrl(), false});

        const ApiException error = failureOf(client->get(QStringLiteral("/app/config")));
        QCOMPARE(error.code(), QStringLiteral("network_error"));
        QCOMPARE(error.message(), text(api_messages::kNetwork));
    }

    // 501 and 418 stand for statuses without an entry of their own, which get the general text
    // with their number in it.
    void statusTable_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("404") << 404 << text(api_messages::kNotFound);
        QTest::newRow("408") << 408 << text(api_messages::kTimeout);
        QTest::newRow("429") << 429 << text(api_messages::kTooManyRequests);
        QTest::newRow("500") << 500 << text(api_messages::kServerError);
        QTest::newRow("502") << 502 << text(api_messages::kUnavailable);
        QTest::newRow("503") << 503 << text(api_messages::kUnavailable);
        QTest::newRow("504") << 504 << text(api_messages::kUnavailable);
        QTest::newRow("501") << 501 << text("ارتباط با سرور ناموفق بود (کد 501).");
        QTest::newRow("418") << 418 << text("ارتباط با سرور ناموفق بود (کد 418).");
    }

    // Statuses below 500 never reach the table over HTTP; the table itself still holds them.
    void statusTable()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QCOMPARE(statusMessage(status), message);
        // The body says ok and holds no error, so nothing in it can take precedence and the
        // message has to come from the table.
        const ApiException error = friendlyFailure(status, QJsonObject{{QStringLiteral("ok"), true}}, kProbePath, QString());
        QCOMPARE(error.code(), QStringLiteral("network_error"));
        QCOMPARE(error.message(), message);
    }
};

LIRAFON_TEST_MAIN(TestApiErrors)
#include "tst_api_errors.moc"
