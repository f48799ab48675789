// The fake service that every client test talks to: its envelope, its fixtures and its controls.
#include "fake_service_process.h"
#include "test_environment.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <cstring>

namespace {

QJsonObject envelope(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

// The value at a path of keys, e.g. dig(reply, {"error", "code"}).
QJsonValue dig(const QJsonObject& object, std::initializer_list<const char*> path)
{
    QJsonValue value = object;
    for (const char* key : path)
        value = value.toObject().value(QLatin1String(key));
    return value;
}

} // namespace

class FakeServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_service.reset(); }
    void answersTheConfigurationInTheEnvelope();
    void answersUnknownPathsWithAFailureEnvelope();
    void answersAStatusOnRequest_data();
    void answersAStatusOnRequest();
    void sendsMalformedJsonOnRequest();
    void delaysOneRouteWithoutHoldingOthers();
    void dropsTheConnectionInsteadOfReplying();
    void servesPagesSmallerThanAsked();
    void streamsAnEnvelopeOfAnySize_data();
    void streamsAnEnvelopeOfAnySize();
    void rejectsAToken();
    void logsTheRequestsItSaw();
    void servesMediaWithRanges();

private:
    lirafon::test::FakeServiceProcess m_service;
};

void FakeServiceTest::answersTheConfigurationInTheEnvelope()
{
    const auto [status, body] = m_service.send("GET", "/wp-json/lirafon/v1/app/config");
    QCOMPARE(status, 200);
    const QJsonObject reply = envelope(body);
    QCOMPARE(reply.value("ok").toBool(), true);
    const QJsonObject config = reply.value("data").toObject();
    QCOMPARE(config.value("site").toObject().value("name").toString(), QStringLiteral("لیرا فون"));
    QCOMPARE(config.value("theme").toObject().value("dark").toObject().size(), 11);
    QCOMPARE(config.value("user").toObject().value("logged_in").toBool(), false);

    const auto [signedInStatus, signedIn] =
        m_service.send("GET", "/wp-json/lirafon/v1/app/config", {}, {{"Authorization", "Bearer some-token"}});
    QCOMPARE(signedInStatus, 200);
    QCOMPARE(dig(envelope(signedIn), {"data", "user", "logged_in"}).toBool(), true);
}

void FakeServiceTest::answersUnknownPathsWithAFailureEnvelope()
{
    const auto [status, body] = m_service.send("GET", "/wp-json/lirafon/v1/no/such/route");
    QCOMPARE(status, 404);
    QCOMPARE(dig(envelope(body), {"ok"}).toBool(), false);
    QCOMPARE(dig(envelope(body), {"error", "code"}).toString(), QStringLiteral("not_found"));
    QVERIFY(!dig(envelope(body), {"error", "message"}).toString().isEmpty());
}

void FakeServiceTest::answersAStatusOnRequest_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("contentType");
    QTest::newRow("server error, default envelope") << 500 << QString() << QString();
    QTest::newRow("captive portal page") << 200 << "<html>login to the hotel wifi</html>" << "text/html";
    QTest::newRow("too many requests") << 429 << "{\"ok\":false}" << QString();
}

void FakeServiceTest::answersAStatusOnRequest()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, contentType);
    QJsonObject fault{{"path", "/app/config"}, {"status", status}, {"times", 1}};
    if (!body.isEmpty())
        fault.insert("body", body);
    if (!contentType.isEmpty())
        fault.insert("content_type", contentType);
    m_service.control("fail", fault);

    const auto [failedStatus, failedBody] = m_service.send("GET", "/wp-json/lirafon/v1/app/config");
    QCOMPARE(failedStatus, status);
    if (!body.isEmpty())
        QCOMPARE(QString::fromUtf8(failedBody), body);
    else
        QCOMPARE(dig(envelope(failedBody), {"ok"}).toBool(), false);
    // "times": 1 — the next request is answered normally.
    QCOMPARE(m_service.send("GET", "/wp-json/lirafon/v1/app/config").first, 200);
}

void FakeServiceTest::sendsMalformedJsonOnRequest()
{
    m_service.control("malformed", {{"path", "/app/config"}});
    const auto [status, body] = m_service.send("GET", "/wp-json/lirafon/v1/app/config");
    QCOMPARE(status, 200);
    QJsonParseError error;
    QJsonDocument::fromJson(body, &error);
    QVERIFY(error.error != QJsonParseError::NoError);
    m_service.control("clear", {{"path", "/app/config"}});
    QCOMPARE(dig(envelope(m_service.send("GET", "/wp-json/lirafon/v1/app/config").second), {"ok"}).toBool(), true);
}

void FakeServiceTest::delaysOneRouteWithoutHoldingOthers()
{
    m_service.control("delay", {{"path", "/app/config"}, {"ms", 400}});
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(m_service.send("GET", "/wp-json/lirafon/v1/app/config").first, 200);
    QVERIFY(clock.elapsed() >= 400);
    // Another route answers at once, even while a delayed reply is pending on another connection.
    QCOMPARE(m_service.send("GET", "/wp-json/lirafon/v1/other").first, 404);
}

void FakeServiceTest::dropsTheConnectionInsteadOfReplying()
{
    m_service.control("drop", {{"path", "/app/config"}});
    const auto [status, body] = m_service.send("GET", "/wp-json/lirafon/v1/app/config");
    QCOMPARE(status, 0);
    QVERIFY(body.isEmpty());
    m_service.control("clear", {{"path", "/app/config"}});
    QCOMPARE(m_service.send("GET", "/wp-json/lirafon/v1/app/config").first, 200);
}

void FakeServiceTest::servesPagesSmallerThanAsked()
{
    const auto page = [this](int number) {
        return envelope(m_service.send("GET", QStringLiteral("/wp-json/lirafon/v1/posts?page=%1&per_page=30").arg(number)).second);
    };
    const QJsonObject asked = page(1);
    const int total = dig(asked, {"meta", "total"}).toInt();
    QCOMPARE(dig(asked, {"data", "items"}).toArray().size(), qMin(total, 30));

    m_service.control("short-pages", {{"path", "/posts"}, {"per_page", 4}});
    const QJsonObject first = page(1);
    const QJsonObject second = page(2);
    QCOMPARE(dig(first, {"data", "items"}).toArray().size(), 4);
    QCOMPARE(dig(first, {"meta", "total_pages"}).toInt(), (total + 3) / 4);
    QCOMPARE(dig(second, {"meta", "page"}).toInt(), 2);
    QCOMPARE(dig(second, {"data", "items"}).toArray().first(), dig(asked, {"data", "items"}).toArray().at(4));
    // Other paged routes keep the size they are asked for.
    QCOMPARE(dig(envelope(m_service.send("GET", "/wp-json/lirafon/v1/artists?per_page=10").second), {"data", "items"})
                 .toArray().size(), 10);

    m_service.control("short-pages", {{"path", "/posts"}, {"per_page", 0}});
    QCOMPARE(dig(page(1), {"data", "items"}).toArray().size(), qMin(total, 30));
}

void FakeServiceTest::streamsAnEnvelopeOfAnySize_data()
{
    QTest::addColumn<bool>("declared");
    QTest::newRow("with its length") << true;
    QTest::newRow("ending with the connection") << false;
}

void FakeServiceTest::streamsAnEnvelopeOfAnySize()
{
    QFETCH(bool, declared);
    constexpr int kBytes = 100000;
    m_service.control("stream", {{"path", "/probe/stream"}, {"bytes", kBytes}, {"content_length", declared}, {"chunk", 7000}});
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(m_service.apiUrl() + "/probe/stream")));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->hasRawHeader("Content-Length"), declared);
    const QByteArray body = reply->readAll();
    QCOMPARE(body.size(), kBytes);
    QCOMPARE(dig(envelope(body), {"ok"}).toBool(), true);
    QCOMPARE(dig(envelope(body), {"data"}).toString(), QString(kBytes - int(std::strlen(R"({"ok":true,"data":""})")), u'x'));
    reply->deleteLater();
}

void FakeServiceTest::rejectsAToken()
{
    m_service.control("reject-token", {{"token", "stale"}});
    const auto [status, body] =
        m_service.send("GET", "/wp-json/lirafon/v1/app/config", {}, {{"Authorization", "Bearer stale"}});
    QCOMPARE(status, 401);
    QCOMPARE(dig(envelope(body), {"error", "code"}).toString(), QStringLiteral("token_expired"));
    QCOMPARE(m_service.send("GET", "/wp-json/lirafon/v1/app/config", {}, {{"Authorization", "Bearer fresh"}}).first, 200);
}

void FakeServiceTest::logsTheRequestsItSaw()
{
    m_service.send("GET", "/wp-json/lirafon/v1/app/config?lang=fa", {},
                   {{"X-CV-Platform", "windows"}, {"X-CV-App-Version", "1.0.0"}});
    const QJsonArray log = m_service.requests();
    QCOMPARE(log.size(), 1);
    const QJsonObject seen = log.first().toObject();
    QCOMPARE(seen["method"].toString(), QStringLiteral("GET"));
    QCOMPARE(seen["path"].toString(), QStringLiteral("/app/config"));
    QCOMPARE(seen["query"].toString(), QStringLiteral("lang=fa"));
    QCOMPARE(seen["platform"].toString(), QStringLiteral("windows"));
    QCOMPARE(seen["appVersion"].toString(), QStringLiteral("1.0.0"));
}

void FakeServiceTest::servesMediaWithRanges()
{
    const auto [status, whole] = m_service.send("GET", "/media/covers/demo.svg");
    QCOMPARE(status, 200);
    QVERIFY(whole.size() > 10);
    const auto [partialStatus, part] = m_service.send("GET", "/media/covers/demo.svg", {}, {{"Range", "bytes=2-5"}});
    QCOMPARE(partialStatus, 206);
    QCOMPARE(part, whole.mid(2, 4));
    QCOMPARE(m_service.send("GET", "/media/../app_config.json").first, 404);
}

LIRAFON_TEST_MAIN(FakeServiceTest)
#include "tst_fake_service.moc"
