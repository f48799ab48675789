// How a queue entry becomes what plays, over the fake service: a downloaded copy before the
// stream (even of a track the service refuses), the copy alone when the service cannot be
// reached, a copy whose file has gone counting as none, the refusal told for the current track
// only, a refused track giving way to the next one that plays (or, when none does, the earlier
// queue coming back with the track still shown), the service's own failure message, the quality by network, and a track started alone
// going on with the service's suggestions.
#include "await.h"
#include "client_harness.h"
#include "handler_fixture.h"

using namespace lirafon;
using namespace lirafon::test;

class TestTrackResolution : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    QString m_low;
    QString m_high;
    QString m_downloaded;

    OrvelAudioHandler& handler() { return *m_fixture->handler; }
    QJsonObject track(qint64 post, const QString& title, int duration = 20)
    {
        return serviceTrack(post, 0, title, {{"low", m_low}, {"high", m_high}}, duration, QStringLiteral("[00:01.00]متن"));
    }
    const AudioPlayer& player() { return *handler().existingPlayer(); }
    QString playing() { return handler().mediaItem().value() ? handler().mediaItem().value()->id : QString(); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        m_low = m_fixture->stream(QStringLiteral("low.wav"), sine(20, 300, 0.3, {8000, 1}));
        m_high = m_fixture->stream(QStringLiteral("high.wav"), sine(20, 600, 0.3, {8000, 1}));
        m_downloaded = m_fixture->localFile(QStringLiteral("downloaded.wav"), sine(20, 450, 0.3, {8000, 1}));
    }

    void init() { m_fixture->reset(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void aDownloadedCopyPlaysBeforeTheStream()
    {
        m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        m_fixture->download(1, 0, {m_downloaded, QStringLiteral("دانلودی"), {}, {}, QStringLiteral("middle")});
        Recorded qualities(handler().activeQualityStream());
        QVERIFY(await(handler().playTrack(1, 0)));
        QCOMPARE(handler().trackStream().value()->title, QStringLiteral("یک"));
        QCOMPARE(handler().lyricStream().value(), QStringLiteral("[00:01.00]متن"));
        QCOMPARE(qualities.values, QList{std::optional(PlaybackQuality::middle)});
        QCOMPARE(handler().playQueue().current().title, QStringLiteral("یک"));
        QCOMPARE(handler().playQueue().current().duration, std::optional(std::chrono::seconds(20)));
    }

    void aDownloadedCopyPlaysATrackTheServiceRefuses()
    {
        QJsonObject refused = track(1, QStringLiteral("قفل"));
        refused.insert("playable", false);
        refused.insert("gate", QJsonObject{{"reason", "premium"}, {"action", "login"}, {"message", "وارد شوید"}});
        m_fixture->serveTracks({refused});
        m_fixture->download(1, 0, {m_downloaded, {}, {}, {}, QStringLiteral("low")});
        QVERIFY(await(handler().playTrack(1, 0)));
        QVERIFY(!handler().gateStream().value());
        QCOMPARE(playing(), QStringLiteral("1:0"));
    }

    void theCopyAloneWhenTheServiceCannotBeReached_data()
    {
        QTest::addColumn<QString>("entryTitle");
        QTest::addColumn<QString>("shownTitle");
        QTest::newRow("an entry known only by its ids") << QString() << QStringLiteral("از دانلود");
        QTest::newRow("an entry with its title") << QStringLiteral("از فهرست") << QStringLiteral("از فهرست");
    }

    void theCopyAloneWhenTheServiceCannotBeReached()
    {
        QFETCH(QString, entryTitle);
        QFETCH(QString, shownTitle);
        m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        failRoute(*m_fixture->service, QStringLiteral("/player/track/1/0"), 500);
        m_fixture->download(1, 0, {m_downloaded, QStringLiteral("از دانلود"), QStringLiteral("خواننده"), QStringLiteral("/c.jpg"),
                                   QStringLiteral("high")});
        Recorded qualities(handler().activeQualityStream());
        QVERIFY(await(handler().playTrack(1, 0, {lightTrack(1, 0, entryTitle)})));
        QCOMPARE(handler().trackStream().value()->title, shownTitle);
        QCOMPARE(handler().playQueue().current().title, shownTitle);
        QCOMPARE(handler().lyricStream().value(), QString());
        // The copy plays in the quality it was downloaded in.
        QCOMPARE(qualities.values, QList{std::optional(PlaybackQuality::high)});
        QCOMPARE(player().sourceCount(), 1);
    }

    void aCopyWhoseFileHasGoneIsNoCopy()
    {
        m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        m_fixture->download(1, 0, {m_downloaded + QStringLiteral(".gone"), {}, {}, {}, QStringLiteral("middle")});
        QVERIFY(await(handler().playTrack(1, 0)));
        // The stream plays: the best one on Wi-Fi.
        QCOMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::high));
    }

    void theServicesFailureIsShown()
    {
        m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        QVERIFY(await(handler().playTrack(1, 0)));
        QVERIFY(!await(handler().playTrack(7, 0)));
        QCOMPARE(handler().errorStream().value(), std::optional(QStringLiteral("آهنگ پیدا نشد.")));
        // The track that played before is shown again.
        QCOMPARE(handler().trackStream().value()->postId, 1);
        QCOMPARE(handler().failureCountStream().value(), 1);
    }

    void aRefusalIsToldForTheCurrentTrackOnly()
    {
        QJsonObject refused = track(2, QStringLiteral("قفل"));
        refused.insert("playable", false);
        refused.insert("gate", QJsonObject{{"reason", "guest"}, {"action", "login"}, {"message", "برای شنیدن وارد شوید"}});
        m_fixture->serveTracks({track(1, QStringLiteral("یک")), refused});
        Recorded gates(handler().gateStream());

        // As the next entry it is only not prefetched.
        QVERIFY(await(handler().playTrack(1, 0, {lightTrack(1, 0), lightTrack(2, 0)})));
        QTRY_COMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/2/0")).size(), 1);
        QCOMPARE(gates.values.size(), 0);
        QCOMPARE(player().sourceCount(), 1);

        QVERIFY(!await(handler().playTrack(2, 0)));
        QCOMPARE(gates.values.size(), 1);
        QCOMPARE(gates.values.first()->gate.action, QStringLiteral("login"));
        QCOMPARE(gates.values.first()->gate.message, QStringLiteral("برای شنیدن وارد شوید"));
        QVERIFY(!handler().errorStream().value());
    }

    void aRefusedTrackGivesWayToTheNextThatPlays_data()
    {
        QTest::addColumn<QList<qint64>>("refused");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("plays");
        QTest::addColumn<int>("gates");
        QTest::newRow("the first") << QList<qint64>{2} << QStringLiteral("subscribe") << QStringLiteral("3:0") << 1;
        QTest::newRow("the first two") << QList<qint64>{2, 3} << QStringLiteral("subscribe") << QStringLiteral("4:0") << 2;
        QTest::newRow("every one") << QList<qint64>{2, 3, 4} << QStringLiteral("subscribe") << QString() << 3;
        QTest::newRow("one that asks for sign-in") << QList<qint64>{2} << QStringLiteral("login") << QString() << 1;
    }

    void aRefusedTrackGivesWayToTheNextThatPlays()
    {
        QFETCH(QList<qint64>, refused);
        QFETCH(QString, action);
        QFETCH(QString, plays);
        QFETCH(int, gates);
        QList<QJsonObject> tracks;
        for (qint64 post = 1; post <= 5; ++post) {
            QJsonObject served = track(post, QStringLiteral("آهنگ %1").arg(post));
            if (refused.contains(post)) {
                served.insert("playable", false);
                served.insert("playback", QJsonObject());
                served.insert("gate", QJsonObject{{"reason", "premium"}, {"action", action}, {"message", "ویژهٔ مشترکان"}});
            }
            tracks.append(served);
        }
        m_fixture->serveTracks(tracks);
        // Another list plays when the new one starts.
        QVERIFY(await(handler().playTrack(1, 0, {lightTrack(1, 0), lightTrack(5, 0)})));
        Recorded told(handler().gateStream());

        const bool started = await(handler().playQueue({lightTrack(2, 0), lightTrack(3, 0), lightTrack(4, 0)}, 0));
        QCOMPARE(started, !plays.isEmpty());
        QCOMPARE(told.values.size(), gates);
        QCOMPARE(told.values.last()->gate.action, action);
        QCOMPARE(told.values.last()->gate.message, QStringLiteral("ویژهٔ مشترکان"));
        QStringList published;
        for (const MediaItem& item : handler().queue().value())
            published.append(item.id);
        if (!plays.isEmpty()) {
            QCOMPARE(playing(), plays);
            QCOMPARE(handler().playQueue().current().id(), plays);
            QCOMPARE(published, (QStringList{"2:0", "3:0", "4:0"}));
            QCOMPARE(handler().playbackState().value().queueIndex, std::optional(handler().playQueue().index()));
            QCOMPARE(handler().failureCountStream().value(), 0);
            await(handler().pause());
            return;
        }
        // Nothing of the list plays: the earlier track stays shown, stopped, in its own queue.
        QCOMPARE(handler().failureCountStream().value(), 1);
        QCOMPARE(handler().trackStream().value()->postId, 1);
        QCOMPARE(handler().playQueue().entries().size(), 2);
        QCOMPARE(handler().playQueue().current().id(), QStringLiteral("1:0"));
        QCOMPARE(published, (QStringList{"1:0", "5:0"}));
        QCOMPARE(handler().playbackState().value().queueIndex, std::optional(0));
        QVERIFY(!handler().playbackState().value().playing);
        // A track that asks for sign-in refuses the ones after it too: they are not asked for.
        if (action == QLatin1String("login"))
            QCOMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/3/0")).size(), 0);
        // Next goes on from the shown track.
        await(handler().skipToNext());
        QTRY_COMPARE(playing(), QStringLiteral("5:0"));
        await(handler().pause());
    }

    void theStreamFollowsTheNetwork_data()
    {
        QTest::addColumn<QList<Connection>>("connections");
        QTest::addColumn<std::optional<PlaybackQuality>>("quality");
        QTest::newRow("Wi-Fi") << QList{Connection::wifi} << std::optional(PlaybackQuality::high);
        QTest::newRow("mobile data") << QList{Connection::mobile} << std::optional(PlaybackQuality::low);
        QTest::newRow("mobile data and Wi-Fi") << QList{Connection::mobile, Connection::wifi} << std::optional(PlaybackQuality::high);
        QTest::newRow("mobile data and a cable") << QList{Connection::ethernet, Connection::mobile}
                                                 << std::optional(PlaybackQuality::high);
    }

    void theStreamFollowsTheNetwork()
    {
        QFETCH(QList<Connection>, connections);
        QFETCH(std::optional<PlaybackQuality>, quality);
        m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        handler().setNetwork(connections);
        QVERIFY(await(handler().playTrack(1, 0)));
        QCOMPARE(handler().activeQualityStream().value(), quality);
    }

    void aTrackStartedAloneGoesOnWithTheSuggestions_data()
    {
        QTest::addColumn<QList<qint64>>("context");
        QTest::addColumn<QStringList>("queue");
        QTest::newRow("alone") << QList<qint64>{} << QStringList{"1:0", "2:0", "3:0"};
        QTest::newRow("in a list of two") << QList<qint64>{1, 4} << QStringList{"1:0", "4:0"};
    }

    void aTrackStartedAloneGoesOnWithTheSuggestions()
    {
        QFETCH(QList<qint64>, context);
        QFETCH(QStringList, queue);
        QJsonObject first = track(1, QStringLiteral("یک"));
        first.insert("queue", QJsonArray{QJsonObject{{"post_id", 2}, {"track_index", 0}, {"title", "دو"}},
                                         QJsonObject{{"post_id", 3}, {"track_index", 0}, {"title", "سه"}}});
        m_fixture->serveTracks({first, track(2, QStringLiteral("دو")), track(3, QStringLiteral("سه")), track(4, QStringLiteral("چهار"))});
        QList<TrackLight> lights;
        for (const qint64 post : context)
            lights.append(lightTrack(post, 0));
        QVERIFY(await(handler().playTrack(1, 0, lights)));
        QStringList queued;
        for (const QueueEntry& entry : handler().playQueue().entries())
            queued.append(entry.id());
        QCOMPARE(queued, queue);
    }

    void aQualityChangeReloadsAtTheSamePosition()
    {
        m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        QVERIFY(await(handler().playTrack(1, 0)));
        QCOMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::high));
        await(handler().pause());
        await(handler().seek(std::chrono::milliseconds(5000)));
        await(handler().setQuality(PlaybackQuality::low));
        QCOMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::low));
        // Less what the audio output still holds of the old stream, which gapless output keeps.
        QTRY_VERIFY2(handler().currentPosition() >= std::chrono::milliseconds(4500),
                     qPrintable(QString::number(handler().currentPosition().count())));
        QVERIFY(!player().playing());

        // On Wi-Fi the mobile-data quality waits for mobile data.
        await(handler().setCellularQuality(PlaybackQuality::high));
        QCOMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::low));
    }
};

LIRAFON_TEST_MAIN(TestTrackResolution)
#include "tst_track_resolution.moc"
