// A finished download plays from its file, through the services as start-up makes them and the
// real handler on libmpv without a sound device: with the quality it was downloaded in, also
// while the service cannot answer for the track; once its file is gone, the track streams.
#include "api_session.h"
#include "client_harness.h"
#include "download_fixture.h"
#include "generated_audio.h"

#include "app_services.h"
#include "core/config/env.h"
#include "core/storage/download_db/download_db.h"
#include "services/audio/mpv_audio_player.h"

using namespace lirafon;
using namespace lirafon::test;

class TestOfflinePlayback : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DownloadFixture> m_fixture;
    std::unique_ptr<AppServices> m_services;
    // A track of the demo catalog, which the service streams as a tone of 30 seconds.
    static constexpr qint64 kPost = 1001;
    static constexpr qint64 kIndex = 0;

    OrvelAudioHandler& handler() { return *m_services->audioHandler; }

    // Whether the player plays something of about that length.
    bool playsSecondsOf(int seconds)
    {
        const auto duration = handler().existingPlayer() ? handler().existingPlayer()->duration() : std::nullopt;
        return duration && std::abs(duration->count() - seconds * 1000) < 200;
    }

    bool streamed()
    {
        for (const QJsonValue& path : m_fixture->service->control(QStringLiteral("media-requests")).toArray()) {
            if (path.toString().startsWith(QStringLiteral("audio/%1-%2-").arg(kPost).arg(kIndex)))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        makeKeychainUnreachable();
        m_fixture = std::make_unique<DownloadFixture>();
        Env::set(Env{Flavor::dev, m_fixture->service->siteUrl(), false});
        // The file the service hands out for the download: seven seconds, unlike its stream.
        QVERIFY(QDir(m_fixture->media.path()).mkpath(QStringLiteral("download")));
        writeWav(m_fixture->media.filePath(QStringLiteral("download/%1-%2-max.flac").arg(kPost).arg(kIndex)),
                 sine(7, 440, 0.3, {8000, 1}));

        const QString folder = m_fixture->files.filePath(QStringLiteral("start"));
        AudioHandlerOptions audio;
        audio.playerFactory = [] { return MpvAudioPlayer::create({{"ao", "null"}}); };
        audio.clock = m_fixture->clock;
        m_services = std::make_unique<AppServices>(await(startServices(
            std::make_shared<PreferenceStore>(folder + QStringLiteral("/preferences.json")),
            std::make_shared<SecureStore>(SecureStore::serviceNameFor(folder)), std::move(audio),
            std::shared_ptr<BackgroundDownloader>(m_fixture->downloader()))));
        saveOpenedSession(*m_fixture->service, *m_services->tokens);

        TrackLight track;
        track.postId = kPost;
        track.trackIndex = kIndex;
        track.title = QStringLiteral("شب طلایی");
        track.hasSource = true;
        QCOMPARE(await(m_services->downloadService->enqueue(track)), DownloadRequestResult::queued);
        QTRY_COMPARE_WITH_TIMEOUT(await(m_services->downloadDb->find(kPost, kIndex)).value_or(DownloadRow()).status,
                                  DownloadStatus::completed, 30000);
    }

    void init() { m_fixture->service->control(QStringLiteral("clear"), {{"path", QStringLiteral("/player/track/%1/%2").arg(kPost).arg(kIndex)}}); }

    void cleanupTestCase()
    {
        m_services.reset();
        m_fixture.reset();
    }

    // First: nothing played before it, so the quality shown can only come from the download.
    void theDownloadPlaysWhileTheServiceFails()
    {
        failRoute(*m_fixture->service, QStringLiteral("/player/track/%1/%2").arg(kPost).arg(kIndex), 500);
        QVERIFY(await(handler().playTrack(kPost, kIndex)));
        QTRY_VERIFY(playsSecondsOf(7));
        QTRY_COMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::max));
        QVERIFY(!streamed());
    }

    void theDownloadPlaysWithItsQuality()
    {
        QVERIFY(await(handler().playTrack(kPost, kIndex)));
        QTRY_VERIFY(playsSecondsOf(7));
        QCOMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::max));
        QVERIFY(!streamed());
    }

    // Last: the file goes.
    void withItsFileGoneTheTrackStreams()
    {
        const DownloadRow row = *await(m_services->downloadDb->find(kPost, kIndex));
        QVERIFY(QFile::remove(row.filePath));
        QCOMPARE(await(m_services->downloadDb->offlineTrack(kPost, kIndex)), std::nullopt);
        QVERIFY(await(handler().playTrack(kPost, kIndex)));
        QTRY_VERIFY(playsSecondsOf(30));
        QVERIFY(streamed());
    }
};

LIRAFON_TEST_MAIN(TestOfflinePlayback)
#include "tst_offline_playback.moc"
