// The service's side of playback over real HTTP: a track with its streams, suggestions and
// lyric; a reply without a track failing the read; more tracks for a short queue; play reports
// with their keys in order that never fail; and the play history read and cleared.
#include "api_session.h"
#include "client_harness.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/network/api_client.h"
#include "core/utils/json_reader.h"
#include "data/repositories/player_repository.h"

#include <QtTest>

using namespace lirafon;
using lirafon::test::await;

// Plays the client's side of playback against a fake service process and checks both the values
// read and the requests the service logged. One process is started for the whole class and reset
// before each test function and data row, so no play report or canned reply has to be undone by
// hand. Guests and signed-in users get their own client over new token storage, and await() turns
// each asynchronous call into a value or a thrown exception. Most checks pair a repository call
// with a look into the service's log, so the call has to come first.
class TestPlayerRepository : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::FakeServiceProcess> m_service;

    PlayerRepository guest() { return PlayerRepository(ApiClient::create(test::freshTokenStorage())); }

    // The session is opened on the service directly, without going through a sign-in, and its
    // tokens are stored before the client is built over the same storage. The service must already
    // be running.
    PlayerRepository signedIn()
    {
        const auto tokens = test::freshTokenStorage();
        const test::SessionTokens session = test::openSession(*m_service);
        await(tokens->saveTokens(session.access, session.refresh));
        return PlayerRepository(ApiClient::create(tokens));
    }

    // Walks the log from its end, so when a path was asked for several times the newest request
    // wins. With no match the result is an empty object, whose fields read as empty strings, so a
    // comparison fails instead of crashing.
    QJsonObject lastRequest(const QString& path)
    {
        const QJsonArray requests = m_service->requests();
        for (qsizetype i = requests.size() - 1; i >= 0; --i) {
            if (requests.at(i).toObject().value("path").toString() == path)
                return requests.at(i).toObject();
        }
        return {};
    }

private slots:
    void initTestCase() { m_service = test::startServiceForClients(); }
    void init() { test::resetService(*m_service); }

    void readsATrackWithItsStreamsSuggestionsAndLyric()
    {
        const PlayableTrack answer = await(guest().track(102, 0));
        QCOMPARE(answer.track.title, QStringLiteral("دریا"));
        QCOMPARE(answer.track.playback.value(QStringLiteral("low")), m_service->siteUrl() + QStringLiteral("/media/audio/demo-sea-low.mp3"));
        QCOMPARE(answer.queue.size(), 1);
        QCOMPARE(answer.queue.first().postId, 101);
        QVERIFY(answer.queue.first().hasSource);
        QCOMPARE(answer.postTitle, QStringLiteral("دریا"));
        // The lyric comes back with its time tags and line break untouched. This second read is of
        // post 101, which is why the log is searched for /player/track/101/0 below.
        QCOMPARE(await(guest().track(101, 0)).lyric, QStringLiteral("[00:01.00]باران می‌بارد\n[00:08.00]روی شیشه‌ها"));
        QCOMPARE(lastRequest(QStringLiteral("/player/track/101/0")).value("method").toString(), QStringLiteral("GET"));
    }

    void aReplyWithoutATrackFailsTheRead_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("no track") << QByteArray("{\"queue\":[]}");
        QTest::newRow("a track that is no object") << QByteArray("{\"track\":\"1\"}");
        // Here the track is an object, so the row turns on the queue: a queue of another JSON type
        // fails the read.
        QTest::newRow("a queue that is no list") << QByteArray("{\"track\":{},\"queue\":{}}");
    }

    void aReplyWithoutATrackFailsTheRead()
    {
        QFETCH(QByteArray, data);
        // The canned reply has status 200 and ok true, so the failure has to come from reading the
        // data and not from the HTTP status.
        test::failRoute(*m_service, QStringLiteral("/player/track/5/1"), 200, "{\"ok\":true,\"data\":" + data + "}");
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, await(guest().track(5, 1)));
    }

    void anUnknownTrackIsTheServicesFailure()
    {
        // Caught by hand because both the code and the message are compared. QFAIL keeps a read
        // that succeeds from passing unnoticed.
        try {
            await(guest().track(404, 0));
            QFAIL("the read succeeded");
        } catch (const ApiException& failure) {
            QCOMPARE(failure.code(), QStringLiteral("not_found"));
            QCOMPARE(failure.message(), QStringLiteral("آهنگ پیدا نشد."));
        }
    }

    void asksForMoreTracks_data()
    {
        QTest::addColumn<QList<qint64>>("exclude");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("count");
        QTest::newRow("excluding two posts") << QList<qint64>{102, 7} << QStringLiteral("after_post_id=102&per_page=20&exclude=102,7") << 1;
        // With nothing to exclude, the exclude parameter is left out altogether and not sent
        // empty. The service then finds two tracks, against one when 102 and 7 are excluded.
        QTest::newRow("excluding none") << QList<qint64>{} << QStringLiteral("after_post_id=102&per_page=20") << 2;
    }

    void asksForMoreTracks()
    {
        QFETCH(QList<qint64>, exclude);
        QFETCH(QString, query);
        QFETCH(int, count);
        const QList<TrackLight> more = await(guest().queueMore(102, exclude));
        QCOMPARE(more.size(), count);
        QCOMPARE(lastRequest(QStringLiteral("/player/queue/more")).value("query").toString(), query);
    }

    void reportsKeepTheirKeyOrderAndNeverFail()
    {
        await(signedIn().scrobble(true, 21'500, 101, 0));
        // The body is compared as text, so the order of the keys counts. The arguments run in
        // another order than the keys: true becomes history, 21'500 ms_played, 101 post_id and 0
        // track_index.
        QCOMPARE(lastRequest(QStringLiteral("/player/scrobble")).value("body").toString(),
                 QStringLiteral("{\"post_id\":101,\"track_index\":0,\"ms_played\":21500,\"history\":true}"));

        // There is nothing to compare here: the test holds as long as await() returns without
        // throwing, for a server error (500) as for a refusal (400).
        test::failRoute(*m_service, QStringLiteral("/player/scrobble"), 500);
        await(guest().scrobble(false, 30'000, 101, 1));
        test::failRoute(*m_service, QStringLiteral("/player/scrobble"), 400);
        await(guest().scrobble(false, 30'000, 101, 1));
    }

    void readsAndClearsTheHistory()
    {
        PlayerRepository user = signedIn();
        await(user.scrobble(true, 25'000, 102, 0));
        await(user.scrobble(false, 25'000, 101, 1));
        await(user.scrobble(true, 25'000, 101, 0));
        const QList<TrackLight> history = await(user.history());
        // Three reports leave two entries, newest first: 101 from the last report, then 102. The
        // middle report, sent with history false, gets no entry of its own.
        QCOMPARE(history.size(), 2);
        QCOMPARE(history.first().postId, 101);
        QCOMPARE(history.last().postId, 102);
        QCOMPARE(lastRequest(QStringLiteral("/player/history")).value("query").toString(), QStringLiteral("per_page=30"));

        await(user.clearHistory());
        QVERIFY(await(user.history()).isEmpty());

        // A guest's history cannot be cleared, and says why.
        QVERIFY_THROWS_EXCEPTION(ApiException, await(guest().clearHistory()));
        QVERIFY_THROWS_EXCEPTION(ApiException, await(guest().history()));
    }
};

LIRAFON_TEST_MAIN(TestPlayerRepository)
#include "tst_player_repository.moc"
