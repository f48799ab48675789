// The resolver on its own, over the fake service, downloads it is told of and files of this
// computer: what each kind of entry resolves into (a file with its cover looked up, a stream by
// quality, a downloaded copy before the stream, the copy alone when the service cannot be
// reached, a refusal, the service's failure, a track without any address), the service's
// suggestions handed on, a resolution abandoned part-way asking nothing more of the service, and
// a resolution that ends after its resolver has gone.
#include "await.h"
#include "client_harness.h"
#include "handler_fixture.h"

#include "services/audio/track_resolver.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

QCoro::Task<std::optional<OfflineTrack>> noCopy(qint64, qint64)
{
    co_return std::nullopt;
}

} // namespace

class TestTrackResolver : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    AudioHandlerSettings m_settings;
    QString m_low;
    QString m_high;
    QString m_downloaded;
    QString m_deviceFile;

    std::shared_ptr<TrackResolver> resolver()
    {
        const auto downloads = m_fixture->downloads;
        return std::make_shared<TrackResolver>(
            [downloads](qint64 postId, qint64 trackIndex) -> QCoro::Task<std::optional<OfflineTrack>> {
                const QString key = QString::number(postId) + u':' + QString::number(trackIndex);
                if (!downloads->contains(key))
                    return noCopy(postId, trackIndex);
                return [](OfflineTrack copy) -> QCoro::Task<std::optional<OfflineTrack>> { co_return copy; }(downloads->value(key));
            },
            std::make_shared<PlayerRepository>(m_fixture->client()), m_settings);
    }

    TrackResolution resolve(const QueueEntry& entry)
    {
        const auto made = resolver();
        return await(made->resolve(entry, [] { return true; }));
    }

    QJsonObject track(qint64 post, const QString& title)
    {
        QJsonObject served = serviceTrack(post, 0, title, {{"low", m_low}, {"high", m_high}}, 20, QStringLiteral("[00:01.00]متن"));
        served.insert("queue", QJsonArray{QJsonObject{{"post_id", 8}, {"track_index", 1}, {"title", "بعدی"}}});
        return served;
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        m_low = m_fixture->stream(QStringLiteral("low.wav"), sine(1, 300, 0.3, {8000, 1}));
        m_high = m_fixture->stream(QStringLiteral("high.wav"), sine(1, 600, 0.3, {8000, 1}));
        m_downloaded = m_fixture->localFile(QStringLiteral("downloaded.wav"), sine(1, 450, 0.3, {8000, 1}));
        m_deviceFile = m_fixture->localFile(QStringLiteral("device.wav"), sine(1, 500, 0.3, {8000, 1}));
    }

    void init()
    {
        m_fixture->reset();
        m_settings = AudioHandlerSettings();
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void eachKindOfEntryResolves_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("source");       // "" for none, else "file:" or "web:" and the file's name
        QTest::addColumn<QString>("title");        // of the entry to publish
        QTest::addColumn<bool>("reportable");
        QTest::addColumn<QString>("quality");      // "" when unset, else its key
        QTest::addColumn<QString>("told");         // a failure's message or a refusal's action

        QTest::newRow("a file of this computer") << "device file" << "file:device.wav" << "ترانه" << false << "" << "";
        QTest::newRow("a file whose cover is looked up") << "device file, cover" << "file:device.wav" << "ترانه" << false << ""
                                                       << "";
        QTest::newRow("a stream, the best on Wi-Fi") << "served" << "web:high.wav" << "یک" << true << "high" << "";
        QTest::newRow("a downloaded copy first") << "served, copy" << "file:downloaded.wav" << "یک" << true << "middle" << "";
        QTest::newRow("a copy whose file has gone") << "served, copy gone" << "web:high.wav" << "یک" << true << "high" << "";
        QTest::newRow("the copy alone, the service down") << "down, copy" << "file:downloaded.wav" << "از دانلود" << false
                                                        << "middle" << "";
        QTest::newRow("a track the service does not know") << "unknown" << "" << "" << false << "" << "آهنگ پیدا نشد.";
        QTest::newRow("a refusal") << "refused" << "" << "" << false << "" << "login";
        QTest::newRow("a refused track's copy") << "refused, copy" << "file:downloaded.wav" << "قفل" << true << "low" << "";
        QTest::newRow("no address at all") << "no address" << "" << "" << false << "low" << "";
    }

    void eachKindOfEntryResolves()
    {
        QFETCH(QString, situation);
        QFETCH(QString, source);
        QFETCH(QString, title);
        QFETCH(bool, reportable);
        QFETCH(QString, quality);
        QFETCH(QString, told);

        QueueEntry entry = QueueEntry::bare(situation == u"unknown" ? 7 : 1, 0);
        if (situation.startsWith(u"device file")) {
            entry = QueueEntry::fromDevice(QStringLiteral("ترانه"), QStringLiteral("خواننده"), {}, m_deviceFile);
            if (situation.endsWith(u"cover"))
                m_settings.coverLookup = [](QString path) -> QCoro::Task<QString> { co_return path + QStringLiteral(".jpg"); };
        } else if (situation == u"refused" || situation == u"refused, copy") {
            QJsonObject refused = track(1, QStringLiteral("قفل"));
            refused.insert("playable", false);
            refused.insert("gate", QJsonObject{{"reason", "guest"}, {"action", "login"}, {"message", "وارد شوید"}});
            m_fixture->serveTracks({refused});
        } else if (situation == u"no address") {
            m_fixture->serveTracks({serviceTrack(1, 0, QStringLiteral("بی‌نشانی"), {{"low", ""}})});
        } else {
            m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        }
        if (situation.startsWith(u"down"))
            failRoute(*m_fixture->service, QStringLiteral("/player/track/1/0"), 500);
        if (situation.endsWith(u"copy") || situation.endsWith(u"copy gone")) {
            const QString file = situation.endsWith(u"gone") ? m_downloaded + QStringLiteral(".gone") : m_downloaded;
            m_fixture->download(1, 0, {file, QStringLiteral("از دانلود"), QStringLiteral("خواننده"), {},
                                       situation.startsWith(u"refused") ? QStringLiteral("low") : QStringLiteral("middle")});
        }

        const TrackResolution resolution = resolve(entry);
        QVERIFY(!resolution.abandoned);
        if (source.isEmpty()) {
            QVERIFY(!resolution.resolved);
        } else {
            QVERIFY(resolution.resolved);
            const AudioSource& chosen = resolution.resolved->source;
            const bool file = source.startsWith(u"file:");
            QCOMPARE(chosen.kind, file ? AudioSource::Kind::file : AudioSource::Kind::network);
            QVERIFY2(chosen.location.endsWith(u'/' + source.mid(source.indexOf(u':') + 1)), qPrintable(chosen.location));
            QCOMPARE(resolution.resolved->entry.title, title);
            QCOMPARE(resolution.resolved->track.title, title);
            QCOMPARE(resolution.resolved->reportable, reportable);
            QCOMPARE(resolution.resolved->lyric, reportable ? QStringLiteral("[00:01.00]متن") : QString());
            // The fake service names a post after its track.
            QCOMPARE(resolution.resolved->album, reportable ? title : QString());
            // What the handler puts in the queue's place.
            if (resolution.rewritten)
                QCOMPARE(resolution.rewritten->title, title);
        }
        if (quality.isEmpty())
            QVERIFY(!resolution.quality);
        else
            QCOMPARE(*resolution.quality, qualityFromKey(quality));
        QCOMPARE(resolution.failure.value_or(QString()), told == u"login" ? QString() : told);
        QCOMPARE(resolution.refusal ? resolution.refusal->action : QString(), told == u"login" ? told : QString());

        if (situation == u"device file, cover") {
            QVERIFY(resolution.rewritten);
            QCOMPARE(resolution.rewritten->cover, m_deviceFile + QStringLiteral(".jpg"));
            QCOMPARE(resolution.resolved->track.cover, m_deviceFile + QStringLiteral(".jpg"));
        } else if (situation == u"device file") {
            QVERIFY(!resolution.rewritten);
        }
        if (situation.startsWith(u"device"))
            QCOMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/1/0")).size(), 0);
    }

    void theServicesSuggestionsAreHandedOn()
    {
        m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        const TrackResolution resolution = resolve(QueueEntry::bare(1, 0));
        QCOMPARE(resolution.suggestions.size(), 1);
        QCOMPARE(resolution.suggestions.first().postId, qint64(8));
        QCOMPARE(resolution.suggestions.first().title, QStringLiteral("بعدی"));
        QCOMPARE(resolution.rewritten->duration, std::optional(std::chrono::seconds(20)));
    }

    void theQualitySettingsChooseTheStream()
    {
        m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        const auto made = resolver();
        made->quality().onCellular = true;
        TrackResolution resolution = await(made->resolve(QueueEntry::bare(1, 0), [] { return true; }));
        QCOMPARE(*resolution.quality, std::optional(PlaybackQuality::low));
        made->quality().cellular = PlaybackQuality::high;
        resolution = await(made->resolve(QueueEntry::bare(1, 0), [] { return true; }));
        QCOMPARE(*resolution.quality, std::optional(PlaybackQuality::high));
        QVERIFY(resolution.resolved->source.location.contains(m_high));
    }

    void anAbandonedResolutionAsksNothingMore()
    {
        m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        m_fixture->download(1, 0, {m_downloaded, {}, {}, {}, QStringLiteral("middle")});
        const TrackResolution resolution = await(resolver()->resolve(QueueEntry::bare(1, 0), [] { return false; }));
        QVERIFY(resolution.abandoned);
        QVERIFY(!resolution.resolved && !resolution.rewritten && !resolution.quality);
        QCOMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/1/0")).size(), 0);
    }

    void aResolutionOutlivesItsResolver()
    {
        m_fixture->serveTracks({track(1, QStringLiteral("یک"))});
        m_fixture->service->control(QStringLiteral("hold"), {{"path", "/player/track/1/0"}, {"times", 1}});
        auto made = resolver();
        auto ended = std::make_shared<std::optional<TrackResolution>>();
        [](QCoro::Task<TrackResolution> resolving, std::shared_ptr<std::optional<TrackResolution>> ended) -> QCoro::Task<> {
            *ended = co_await std::move(resolving);
        }(made->resolve(QueueEntry::bare(1, 0), [] { return true; }), ended);
        QTRY_COMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/1/0")).size(), 1);
        made->quality().onCellular = true;
        made.reset();

        m_fixture->service->control(QStringLiteral("release"), {{"path", "/player/track/1/0"}});
        QTRY_VERIFY(ended->has_value());
        // Chosen by the settings as they were when the service answered.
        QVERIFY((*ended)->resolved);
        QCOMPARE(*(*ended)->quality, std::optional(PlaybackQuality::low));
    }
};

LIRAFON_TEST_MAIN(TestTrackResolver)
#include "tst_track_resolver.moc"
