// The fake service that every client test talks to: its envelope, its fixtures and its controls.
#include "fake_service_process.h"
#include "test_environment.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <cstring>

namespace {

// A body that is not a JSON object gives an empty object, so a check on it fails as a comparison
// and needs no error handling of its own.
QJsonObject envelope(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

// The value at a path of keys, e.g. dig(reply, {"error", "code"}).
QJsonValue dig(const QJsonObject& object, std::initializer_list<const char*> path)
{
    QJsonValue value = object;
    // toObject() on anything but an object gives an empty one, so a key missing at any step ends
    // in an undefined value, which reads as false, 0 or an empty string.
    for (const char* key : path)
        value = value.toObject().value(QLatin1String(key));
    return value;
}

// The seed picks the content: tests give each file a seed of its own, so that a stale or swapped
// body shows up in the comparison.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    // fillRange() counts 32-bit words, not bytes, hence the division.
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Replaces a file of the same name, and closes it on return, so the service can read it whole
// right after. A failed check marks the test as failed but returns only from this helper; the
// caller goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The bodies of the answers that `bytes` holds whole, in order: each a head with its length, then
// that many bytes.
QList<QByteArray> answerBodies(const QByteArray& bytes)
{
    QList<QByteArray> bodies;
    qsizetype at = 0;
    while (true) {
        // `at` is the start of the current answer. Without the blank line that ends a head there
        // is no further whole answer yet; the caller polls again with more bytes.
        const qsizetype headEnd = bytes.indexOf("\r\n\r\n", at);
        if (headEnd < 0)
            return bodies;
        // Stays -1 for a head without a length; the body's end cannot be found then, and the
        // search stops with the bodies found so far.
        qsizetype length = -1;
        for (const QByteArray& line : bytes.mid(at, headEnd - at).split('\n')) {
            // Header names are case-insensitive. Splitting at the line feed leaves a carriage
            // return at the end of the line, which trimmed() removes along with the space after
            // the colon.
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(int(std::strlen("content-length:"))).trimmed().toLongLong();
        }
        const qsizetype bodyStart = headEnd + 4;
        // A body still on its way is left out. With a body starting at 64 and a length of 100, the
        // buffer must hold 164 bytes before the answer counts.
        if (length < 0 || bytes.size() < bodyStart + length)
            return bodies;
        bodies.append(bytes.mid(bodyStart, length));
        at = bodyStart + length;
    }
}

} // namespace

// Talks to two services: m_service over the default fixtures, and m_mediaService over the demo
// fixtures and a folder that the tests fill themselves. Faults and other controls outlast the
// request that set them, so init() resets the first service before each test, and tests that set
// controls on the second reset it themselves.
class FakeServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row. It leaves
    // m_mediaService as it is.
    void init() { m_service.reset(); }
    void answersTheConfigurationInTheEnvelope();
    void answersUnknownPathsWithAFailureEnvelope();
    void answersAStatusOnRequest_data();
    void answersAStatusOnRequest();
    void sendsMalformedJsonOnRequest();
    void delaysOneRouteWithoutHoldingOthers();
    void dropsTheConnectionInsteadOfReplying();
    void servesPagesSmallerThanAsked();
    void servesGeneratedFavouriteTracks();
    void streamsAnEnvelopeOfAnySize_data();
    void streamsAnEnvelopeOfAnySize();
    void rejectsAToken();
    void logsTheRequestsItSaw();
    void servesMediaWithRanges();
    void streamsMediaFromDiskWithValidators();
    void mediaControlsCutFailAndIgnoreRanges();
    void countsTheMediaAnswersOpenAtOnce();
    void answersPipelinedMediaWholeAndInOrder();
    void servesDownloadsAsFilesOrTones();
    void authorisesDownloads_data();
    void authorisesDownloads();
    void refusesDownloadsPastTheLimit();

private:
    lirafon::test::FakeServiceProcess m_service;
    // Over a folder of the test's own files.
    QTemporaryDir m_media;
    // Must stay declared after m_media: its initializer reads the folder's path, and members are
    // destroyed in reverse order, so the service goes before its folder does.
    lirafon::test::FakeServiceProcess m_mediaService{QStringLiteral(LIRAFON_DEMO_FIXTURES), m_media.path()};

    // Gives the whole value of an Authorization header, with an access token that m_mediaService
    // hands out through its "session" control.
    QString signedIn()
    {
        return QStringLiteral("Bearer ") + m_mediaService.control("session").toObject().value("access").toString();
    }
};

void FakeServiceTest::answersTheConfigurationInTheEnvelope()
{
    const auto [status, body] = m_service.send("GET", "/wp-json/lirafon/v1/app/config");
    QCOMPARE(status, 200);
    const QJsonObject reply = envelope(body);
    QCOMPARE(reply.value("ok").toBool(), true);
    const QJsonObject config = reply.value("data").toObject();
    QCOMPARE(config.value("site").toObject().value("name").toString(), QStringLiteral("لیرا فون"));
    // The number of entries is fixed here, so a change to the dark theme in the fixture needs a
    // change of this line too.
    QCOMPARE(config.value("theme").toObject().value("dark").toObject().size(), 11);
    QCOMPARE(config.value("user").toObject().value("logged_in").toBool(), false);

    // The token was never handed out by the service: an arbitrary bearer token is enough to count
    // as signed in here. rejectsAToken() covers the refusal.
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
    // The text is for people, so the test asks only that there is one; the code above is what
    // clients can rely on.
    QVERIFY(!dig(envelope(body), {"error", "message"}).toString().isEmpty());
}

// An empty body or content type means that the test leaves that key out of the control. The
// captive portal row pairs a success status with a page that is no envelope, a case that the
// status alone does not reveal.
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
    // Controls name a route without the /wp-json/lirafon/v1 prefix that the request itself
    // carries.
    QJsonObject fault{{"path", "/app/config"}, {"status", status}, {"times", 1}};
    if (!body.isEmpty())
        fault.insert("body", body);
    if (!contentType.isEmpty())
        fault.insert("content_type", contentType);
    m_service.control("fail", fault);

    const auto [failedStatus, failedBody] = m_service.send("GET", "/wp-json/lirafon/v1/app/config");
    QCOMPARE(failedStatus, status);
    // A given body comes back byte for byte, even when it is not JSON. Without one, the service
    // makes a failure envelope of its own.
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
    // The status stays 200, so the fault shows only when the body is parsed.
    QCOMPARE(status, 200);
    QJsonParseError error;
    QJsonDocument::fromJson(body, &error);
    QVERIFY(error.error != QJsonParseError::NoError);
    // This fault was set without a number of times, so it is taken away by hand; the next answer
    // proves that the route works again.
    m_service.control("clear", {{"path", "/app/config"}});
    QCOMPARE(dig(envelope(m_service.send("GET", "/wp-json/lirafon/v1/app/config").second), {"ok"}).toBool(), true);
}

void FakeServiceTest::delaysOneRouteWithoutHoldingOthers()
{
    m_service.control("delay", {{"path", "/app/config"}, {"ms", 400}});
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(m_service.send("GET", "/wp-json/lirafon/v1/app/config").first, 200);
    // Only the lower bound is checked: a busy machine may take longer, and an upper bound would
    // make the test fail at random.
    QVERIFY(clock.elapsed() >= 400);
    // Another route answers at once, even while a delayed reply is pending on another connection.
    QCOMPARE(m_service.send("GET", "/wp-json/lirafon/v1/other").first, 404);
}

void FakeServiceTest::dropsTheConnectionInsteadOfReplying()
{
    m_service.control("drop", {{"path", "/app/config"}});
    const auto [status, body] = m_service.send("GET", "/wp-json/lirafon/v1/app/config");
    // send() reports status 0 when the connection ends without an answer.
    QCOMPARE(status, 0);
    QVERIFY(body.isEmpty());
    m_service.control("clear", {{"path", "/app/config"}});
    QCOMPARE(m_service.send("GET", "/wp-json/lirafon/v1/app/config").first, 200);
}

void FakeServiceTest::servesPagesSmallerThanAsked()
{
    // Asks for 30 items each time, so a shorter page below can come only from the control.
    const auto page = [this](int number) {
        return envelope(m_service.send("GET", QStringLiteral("/wp-json/lirafon/v1/posts?page=%1&per_page=30").arg(number)).second);
    };
    const QJsonObject asked = page(1);
    const int total = dig(asked, {"meta", "total"}).toInt();
    // The first page holds everything when the fixture has fewer than 30 posts, so the check holds
    // for either size.
    QCOMPARE(dig(asked, {"data", "items"}).toArray().size(), qMin(total, 30));

    m_service.control("short-pages", {{"path", "/posts"}, {"per_page", 4}});
    const QJsonObject first = page(1);
    const QJsonObject second = page(2);
    QCOMPARE(dig(first, {"data", "items"}).toArray().size(), 4);
    // Rounds up: 10 posts at 4 a page give (10 + 3) / 4 = 3 pages, the last one holding 2.
    QCOMPARE(dig(first, {"meta", "total_pages"}).toInt(), (total + 3) / 4);
    QCOMPARE(dig(second, {"meta", "page"}).toInt(), 2);
    // Page 2 starts at the fifth post of the full list, index 4. The offset therefore follows the
    // shortened size; with the 30 that was asked for, page 2 would start at index 30.
    QCOMPARE(dig(second, {"data", "items"}).toArray().first(), dig(asked, {"data", "items"}).toArray().at(4));
    // Other paged routes keep the size they are asked for.
    QCOMPARE(dig(envelope(m_service.send("GET", "/wp-json/lirafon/v1/artists?per_page=10").second), {"data", "items"})
                 .toArray().size(), 10);

    // A size of 0 lifts the control and brings back the size that the request asks for.
    m_service.control("short-pages", {{"path", "/posts"}, {"per_page", 0}});
    QCOMPARE(dig(page(1), {"data", "items"}).toArray().size(), qMin(total, 30));
}

void FakeServiceTest::servesGeneratedFavouriteTracks()
{
    m_mediaService.reset();
    const QByteArray bearer = signedIn().toUtf8();
    // Sends the same token each time, so the lists before, during and after the control belong to
    // one user.
    const auto favourites = [this, &bearer] {
        return dig(envelope(m_mediaService.send("GET", "/wp-json/lirafon/v1/favorites/tracks", {}, {{"Authorization", bearer}}).second),
                   {"data", "items"}).toArray();
    };
    const QJsonArray own = favourites();

    // More than the catalog has tracks, so that they repeat under keys of their own.
    m_mediaService.control("favorite-tracks", {{"count", 400}});
    const QJsonArray generated = favourites();
    QCOMPARE(generated.size(), 400);
    QSet<QString> keys;
    QSet<QString> covers;
    for (const QJsonValue& value : generated) {
        const QJsonObject track = value.toObject();
        // Post id and track index together identify a track, as in "1001:0"; neither is enough
        // alone.
        keys.insert(QStringLiteral("%1:%2").arg(track.value("post_id").toInteger()).arg(track.value("track_index").toInteger()));
        covers.insert(track.value("cover").toString());
        QVERIFY(!track.value("title").toString().isEmpty());
    }
    // The sets drop duplicates, so 400 entries left of 400 tracks prove that no key and no cover
    // repeats.
    QCOMPARE(keys.size(), 400);
    QCOMPARE(covers.size(), 400);
    // Asking again gives the same list in the same order, so a client that reloads sees no change.
    QCOMPARE(favourites(), generated);
    // Still none for a guest.
    QCOMPARE(m_mediaService.send("GET", "/wp-json/lirafon/v1/favorites/tracks").first, 401);

    // A count of 0 ends the generated list, and the user's own favourites return.
    m_mediaService.control("favorite-tracks", {{"count", 0}});
    QCOMPARE(favourites(), own);
}

void FakeServiceTest::streamsAnEnvelopeOfAnySize_data()
{
    QTest::addColumn<bool>("declared");
    QTest::newRow("with its length") << true;
    QTest::newRow("ending with the connection") << false;
}

// Sends a body of an exact size in pieces, with and without a Content-Length. In the second case
// the closed connection marks the end, which must still count as success and not as a broken
// transfer.
void FakeServiceTest::streamsAnEnvelopeOfAnySize()
{
    QFETCH(bool, declared);
    constexpr int kBytes = 100000;
    // The sizes do not divide evenly: 100000 bytes make 14 pieces of 7000 and a last one of 2000.
    m_service.control("stream", {{"path", "/probe/stream"}, {"bytes", kBytes}, {"content_length", declared}, {"chunk", 7000}});
    QNetworkAccessManager network;
    // Uses Qt's own client because the test needs the raw headers, which send() does not return.
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(m_service.apiUrl() + "/probe/stream")));
    QEventLoop loop;
    // Connected before the loop runs. The reply's events are delivered by that loop, so finished()
    // cannot be missed.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->hasRawHeader("Content-Length"), declared);
    const QByteArray body = reply->readAll();
    QCOMPARE(body.size(), kBytes);
    QCOMPARE(dig(envelope(body), {"ok"}).toBool(), true);
    // "bytes" counts the whole body, envelope included. The wrapper takes 21 characters, which
    // leaves 99979 for the filling.
    QCOMPARE(dig(envelope(body), {"data"}).toString(), QString(kBytes - int(std::strlen(R"({"ok":true,"data":""})")), u'x'));
    reply->deleteLater();
}

void FakeServiceTest::rejectsAToken()
{
    // The refusal goes by the token's value: "stale" gets 401 while "fresh" still passes on the
    // same route.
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
    // Relies on the reset in init(), which starts the log empty; control calls and earlier tests
    // leave no entry here.
    QCOMPARE(log.size(), 1);
    const QJsonObject seen = log.first().toObject();
    QCOMPARE(seen["method"].toString(), QStringLiteral("GET"));
    // The log keeps the path without the API prefix and the query apart from it. The two X-CV
    // headers appear under names of their own, platform and appVersion.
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
    // Both ends of an HTTP range are included, so 2-5 means four bytes: 2, 3, 4 and 5.
    QCOMPARE(part, whole.mid(2, 4));
    QCOMPARE(m_service.send("GET", "/media/../app_config.json").first, 404);
}

// Files go out from disk a piece at a time, with a validator that changes with the file: a range
// comes back as a part only while the client's validator is the current one.
void FakeServiceTest::streamsMediaFromDiskWithValidators()
{
    m_mediaService.reset();
    // The 5 extra bytes make the size odd, so sending in even-sized pieces has to end with a
    // shorter one.
    const QByteArray bytes = randomBytes(3 * 1024 * 1024 + 5, 7);
    writeFile(m_media.filePath("download/big.bin"), bytes);

    const auto whole = m_mediaService.fetch("GET", "/media/download/big.bin");
    QCOMPARE(whole.status, 200);
    QVERIFY(whole.complete);
    QCOMPARE(whole.body, bytes);
    QCOMPARE(whole.headers.value("accept-ranges"), "bytes");
    const QByteArray validator = whole.headers.value("etag");
    // The leading quote also rules out a weak validator, which would start with W/. If-Range needs
    // a strong one.
    QVERIFY(validator.startsWith('"') && validator.endsWith('"'));

    const auto tail = m_mediaService.fetch("GET", "/media/download/big.bin", {}, {{"Range", "bytes=1000000-"}, {"If-Range", validator}});
    QCOMPARE(tail.status, 206);
    QCOMPARE(tail.body, bytes.mid(1000000));
    // The last position is the size less one. For these 3145733 bytes the header reads "bytes
    // 1000000-3145732/3145733".
    QCOMPARE(tail.headers.value("content-range"), "bytes 1000000-" + QByteArray::number(bytes.size() - 1) + "/"
                                                      + QByteArray::number(bytes.size()));
    QCOMPARE(m_mediaService.fetch("GET", "/media/download/big.bin", {}, {{"Range", "bytes=5-9"}}).body, bytes.mid(5, 5));
    // A range that starts past the end of the file cannot be met at all, so it gets 416 and not an
    // empty part.
    QCOMPARE(m_mediaService.fetch("GET", "/media/download/big.bin", {}, {{"Range", "bytes=99999999-"}}).status, 416);

    // Another file under the same name: the old validator gets the new file whole.
    const QByteArray changed = randomBytes(2 * 1024 * 1024, 8);
    // The new file is still longer than 1000000 bytes, so the range itself could be met. The 200
    // below is therefore due to the old validator alone.
    writeFile(m_media.filePath("download/big.bin"), changed);
    const auto renewed = m_mediaService.fetch("GET", "/media/download/big.bin", {}, {{"Range", "bytes=1000000-"}, {"If-Range", validator}});
    QCOMPARE(renewed.status, 200);
    QCOMPARE(renewed.body, changed);
    QVERIFY(renewed.headers.value("etag") != validator);
}

void FakeServiceTest::mediaControlsCutFailAndIgnoreRanges()
{
    m_mediaService.reset();
    const QByteArray bytes = randomBytes(1024 * 1024, 9);
    writeFile(m_media.filePath("download/cut.bin"), bytes);

    // Every answer is cut, so that the client's own second try of a broken-off GET is cut too.
    m_mediaService.control("cut-media", {{"path", "download/cut.bin"}, {"bytes", 300000}});
    const auto cut = m_mediaService.fetch("GET", "/media/download/cut.bin");
    QVERIFY(!cut.complete);
    // How much arrives before the break is not fixed, so the test checks that it is a true
    // beginning of the file and no longer than the cut.
    QCOMPARE(cut.body, bytes.left(cut.body.size()));
    QVERIFY(cut.body.size() <= 300000);
    // Lifts the cut and also starts the count of media requests anew, which the check at the end
    // of this test depends on.
    m_mediaService.reset();
    QVERIFY(m_mediaService.fetch("GET", "/media/download/cut.bin").complete);

    // Two failures, then the third request gets the file: the control counts down and ends by
    // itself.
    m_mediaService.control("fail-media", {{"path", "download/cut.bin"}, {"status", 503}, {"times", 2}});
    QCOMPARE(m_mediaService.fetch("GET", "/media/download/cut.bin").status, 503);
    QCOMPARE(m_mediaService.fetch("GET", "/media/download/cut.bin").status, 503);
    QCOMPARE(m_mediaService.fetch("GET", "/media/download/cut.bin").status, 200);

    m_mediaService.control("ignore-range", {{"path", "download/cut.bin"}});
    const auto ignored = m_mediaService.fetch("GET", "/media/download/cut.bin", {}, {{"Range", "bytes=500-"}});
    // HTTP lets a server ignore a range. The client must tell from the 200 that this is the whole
    // file and not its tail.
    QCOMPARE(ignored.status, 200);
    QCOMPARE(ignored.body, bytes);
    const QJsonArray asked = m_mediaService.control("media-requests").toArray();
    // Counted since the second reset: one complete fetch, two failures, one success and the
    // ignored range.
    QCOMPARE(asked.size(), 5);
    QCOMPARE(asked.first().toString(), QStringLiteral("download/cut.bin"));
}

// Paced answers stay open side by side, and the service counts them.
void FakeServiceTest::countsTheMediaAnswersOpenAtOnce()
{
    m_mediaService.reset();
    writeFile(m_media.filePath("download/paced.bin"), randomBytes(64 * 1024, 10));
    // 64 KiB in pieces of 8 KiB makes 8 pieces, 20 ms apart. Each answer thus stays open long
    // enough for the three to overlap.
    m_mediaService.control("pace-media", {{"chunk", 8192}, {"interval_ms", 20}});
    QNetworkAccessManager network;
    QList<QNetworkReply*> replies;
    for (int i = 0; i < 3; ++i)
        replies.append(network.get(QNetworkRequest(QUrl(m_mediaService.siteUrl() + "/media/download/paced.bin"))));
    // Waits by running the event loop, which the three replies need in order to make progress.
    QTRY_VERIFY_WITH_TIMEOUT(std::ranges::all_of(replies, [](QNetworkReply* reply) { return reply->isFinished(); }), 30000);
    for (QNetworkReply* reply : std::as_const(replies)) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll().size(), 64 * 1024);
        reply->deleteLater();
    }
    // The client can be done a moment before the service has closed its side, so the open count is
    // polled. The peak is kept after the answers end.
    QTRY_COMPARE(m_mediaService.control("media-replies").toObject().value("open").toInt(), 0);
    QCOMPARE(m_mediaService.control("media-replies").toObject().value("peak").toInt(), 3);
}

// Uses a bare socket to send both requests in one write, before any answer has come. The two
// bodies differ in length and content, so a mixed or swapped answer fails the comparison.
void FakeServiceTest::answersPipelinedMediaWholeAndInOrder()
{
    // The first answer is longer than one write, so the second request comes while it is written.
    const QByteArray first = randomBytes(200 * 1024, 11);
    const QByteArray second = randomBytes(4 * 1024, 12);
    writeFile(m_media.filePath("pipelined/first.bin"), first);
    writeFile(m_media.filePath("pipelined/second.bin"), second);
    QTcpSocket socket;
    const QUrl site(m_mediaService.siteUrl());
    socket.connectToHost(site.host(), quint16(site.port()));
    QVERIFY(socket.waitForConnected(5000));
    socket.write("GET /media/pipelined/first.bin HTTP/1.1\r\nHost: localhost\r\n\r\n"
                 "GET /media/pipelined/second.bin HTTP/1.1\r\nHost: localhost\r\n\r\n");
    QByteArray received;
    // Each poll first adds what has arrived, then reads the whole buffer again from its start;
    // answers that are still partial do not count.
    QTRY_VERIFY_WITH_TIMEOUT((received += socket.readAll(), answerBodies(received).size() >= 2), 10000);
    QCOMPARE(answerBodies(received), (QList<QByteArray>{first, second}));
}

void FakeServiceTest::servesDownloadsAsFilesOrTones()
{
    m_mediaService.reset();
    // The name holds post id, track index and quality. With no such file in the folder, the
    // service makes a tone, in a RIFF container whatever the extension says.
    const auto tone = m_mediaService.fetch("GET", "/media/download/1001-0-high.flac");
    QCOMPARE(tone.status, 200);
    QVERIFY(tone.body.startsWith("RIFF"));
    // A generated tone keeps its validator between requests, as a resumed download needs. Another
    // track index gives other bytes.
    QCOMPARE(m_mediaService.fetch("GET", "/media/download/1001-0-high.flac").headers.value("etag"), tone.headers.value("etag"));
    QVERIFY(m_mediaService.fetch("GET", "/media/download/1001-1-high.flac").body != tone.body);
    // A real file of the requested name goes before a generated tone.
    writeFile(m_media.filePath("download/1001-0-low.mp3"), "ID3 of a file");
    QCOMPARE(m_mediaService.fetch("GET", "/media/download/1001-0-low.mp3").body, QByteArray("ID3 of a file"));
    // Tones are made for the download folder; a missing file in this other folder is simply not
    // found.
    QCOMPARE(m_mediaService.fetch("GET", "/media/elsewhere/none.mp3").status, 404);
}

// Covers both outcomes in one table. The last column holds the quality the service should choose
// for a 200, and the error code for a 404. A missing or unoffered quality leads to "max" instead
// of an error.
void FakeServiceTest::authorisesDownloads_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("quality");   // or the error code
    QTest::newRow("asked quality offered") << QJsonObject{{"post_id", 1001}, {"track_index", 0}, {"quality", "middle"}} << 200 << "middle";
    QTest::newRow("no quality: the best") << QJsonObject{{"post_id", 1001}, {"track_index", 0}} << 200 << "max";
    QTest::newRow("quality not offered: the best") << QJsonObject{{"post_id", 1001}, {"track_index", 0}, {"quality", "ultra"}} << 200 << "max";
    QTest::newRow("unknown track") << QJsonObject{{"post_id", 1}, {"track_index", 0}} << 404 << "not_found";
    QTest::newRow("no such index") << QJsonObject{{"post_id", 1001}, {"track_index", 99}} << 404 << "not_found";
}

void FakeServiceTest::authorisesDownloads()
{
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QString, quality);
    m_mediaService.reset();
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    // Without a token each row gets 401, those with an unknown track included: sign-in is checked
    // before the track.
    QCOMPARE(m_mediaService.send("POST", "/wp-json/lirafon/v1/downloads/authorize", json).first, 401);
    const auto [answered, reply] = m_mediaService.send("POST", "/wp-json/lirafon/v1/downloads/authorize", json,
                                                       {{"Authorization", signedIn().toUtf8()}});
    QCOMPARE(answered, status);
    if (status != 200) {
        QCOMPARE(dig(envelope(reply), {"error", "code"}).toString(), quality);
        return;
    }
    QCOMPARE(dig(envelope(reply), {"data", "quality"}).toString(), quality);
    const QString url = dig(envelope(reply), {"data", "url"}).toString();
    // The quality decides the extension: "max" gives 1001-0-max.flac, "middle" gives
    // 1001-0-middle.mp3.
    QCOMPARE(url, m_mediaService.siteUrl() + "/media/download/1001-0-" + quality + (quality == "middle" ? ".mp3" : ".flac"));
    // fetch() takes a path, so the site's address is cut off the front. The address handed out
    // must lead to a file.
    QCOMPARE(m_mediaService.fetch("GET", url.mid(m_mediaService.siteUrl().size())).status, 200);
}

void FakeServiceTest::refusesDownloadsPastTheLimit()
{
    m_mediaService.reset();
    const QByteArray bearer = signedIn().toUtf8();
    // Finds the gated tracks in the same catalog that the service was started with, so the test
    // needs no fixed ids for them.
    const QJsonObject catalog = QJsonDocument::fromJson([] {
        QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }()).object();
    // A track kept from guests is not for download.
    for (const QJsonValue& post : catalog.value("posts").toArray()) {
        const QJsonArray tracks = post.toObject().value("tracks").toArray();
        for (int index = 0; index < tracks.size(); ++index) {
            if (!tracks.at(index).toObject().value("gated").toBool())
                continue;
            const QJsonObject body{{"post_id", post.toObject().value("id")}, {"track_index", index}};
            const auto [status, reply] = m_mediaService.send("POST", "/wp-json/lirafon/v1/downloads/authorize",
                                                             QJsonDocument(body).toJson(), {{"Authorization", bearer}});
            QCOMPARE(status, 403);
            // Both refusals in this test answer 403; the error code alone tells a forbidden track
            // from a used-up limit.
            QCOMPARE(dig(envelope(reply), {"error", "code"}).toString(), QStringLiteral("download_forbidden"));
            // One gated track for each post is enough.
            break;
        }
    }

    // Set after the loop above, so the forbidden requests play no part in it. The same track is
    // asked for three times and the third is refused: the limit counts authorisations, not
    // different tracks.
    m_mediaService.control("download-limit", {{"limit", 2}});
    const QByteArray body = R"({"post_id":1001,"track_index":0})";
    QCOMPARE(m_mediaService.send("POST", "/wp-json/lirafon/v1/downloads/authorize", body, {{"Authorization", bearer}}).first, 200);
    QCOMPARE(m_mediaService.send("POST", "/wp-json/lirafon/v1/downloads/authorize", body, {{"Authorization", bearer}}).first, 200);
    const auto [status, reply] = m_mediaService.send("POST", "/wp-json/lirafon/v1/downloads/authorize", body, {{"Authorization", bearer}});
    QCOMPARE(status, 403);
    QCOMPARE(dig(envelope(reply), {"error", "code"}).toString(), QStringLiteral("download_limit"));

    // A report is still accepted once the limit is reached, and the log keeps its body unchanged.
    const QByteArray report = R"({"post_id":1001,"track_index":0,"status":"completed","size":5})";
    QCOMPARE(m_mediaService.send("POST", "/wp-json/lirafon/v1/downloads/report", report, {{"Authorization", bearer}}).first, 200);
    const QJsonArray requests = m_mediaService.requests();
    QCOMPARE(requests.last().toObject().value("body").toString(), QString::fromUtf8(report));
}

// Registers the class as "tst_fake_service", taken from the file's name, so renaming the file
// changes the argument that selects this test.
LIRAFON_TEST_MAIN(FakeServiceTest)
#include "tst_fake_service.moc"
