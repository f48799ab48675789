// Music files of the scan folders play through the services as start-up makes them, with the real
// handler on libmpv without a sound device, their covers from the index; files outside those
// folders, links leading out and names that are no music are refused; a name that is not UTF-8
// plays by its bytes; after a restart the last music file played is shown again and plays.
#include "api_session.h"
#include "tagged_audio.h"

#include "../download/download_fixture.h"

#include "app_services.h"
#include "core/config/env.h"
#include "core/config/user_preferences.h"
#include "core/platform/client_files.h"
#include "core/platform/path_text.h"
#include "services/audio/audio_source.h"
#include "services/audio/mpv_audio_player.h"
#include "services/device_music/device_scanner.h"

#include <cstdio>
#include <unistd.h>

using namespace lirafon;
using namespace lirafon::test;

// One set of services, started over the fixture's folders with a player that makes no sound,
// serves the slots in the order they are declared. initTestCase() lays out a scan folder and a
// folder outside it, stores the first in the preferences and starts. The odd-named file is gone
// again before the scan counts its rows, and the restart at the end relies on the song that the
// scan test played. Moving a slot therefore changes what the others find.
class TestDeviceMusicPlayback : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DownloadFixture> m_fixture;
    std::unique_ptr<AppServices> m_services;
    QString m_music;
    QString m_song;
    QString m_outside;

    // Both the preferences file and the name of the secure store come from this folder, so a
    // second start() finds what the first one left.
    QString startFolder() const { return m_fixture->files.filePath(QStringLiteral("start")); }

    // Used for the first start and for the restart. It moves its options away, so they are built
    // anew on each call.
    void start()
    {
        AudioHandlerOptions audio;
        // mpv's null output keeps time as a device would, so playback advances on a machine
        // without sound.
        audio.playerFactory = [] { return MpvAudioPlayer::create({{"ao", "null"}}); };
        audio.clock = m_fixture->clock;
        m_services = std::make_unique<AppServices>(await(startServices(
            std::make_shared<PreferenceStore>(startFolder() + QStringLiteral("/preferences.json")),
            std::make_shared<SecureStore>(SecureStore::serviceNameFor(startFolder())), std::move(audio),
            std::shared_ptr<BackgroundDownloader>(m_fixture->downloader()))));
    }

    // Valid only while the services exist; a reference kept across the restart would dangle.
    OrvelAudioHandler& handler() { return *m_services->audioHandler; }

    // False while there is no player or no duration yet, so it can be polled. The margin is 250
    // either way: 1200 passes, 1250 does not.
    bool playsAboutASecond()
    {
        const auto duration = handler().existingPlayer() ? handler().existingPlayer()->duration() : std::nullopt;
        return duration && std::abs(duration->count() - 1000) < 250;
    }

private slots:
    void initTestCase()
    {
        // Comes before start(), which makes the secure store.
        makeKeychainUnreachable();
        m_fixture = std::make_unique<DownloadFixture>();
        Env::set(Env{Flavor::dev, m_fixture->service->siteUrl(), false});
        m_music = m_fixture->files.filePath(QStringLiteral("music"));
        m_outside = m_fixture->files.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(m_music) && QDir().mkpath(m_outside));
        const QString cover = m_fixture->files.filePath(QStringLiteral("cover.jpg"));
        writeCoverPicture(cover, QStringLiteral("green"));
        m_song = m_music + QStringLiteral("/باران.mp3");
        writeTaggedAudio(m_song, {QStringLiteral("باران"), QStringLiteral("Sami"), {}, {}}, cover);
        writeTaggedAudio(m_outside + QStringLiteral("/away.mp3"), {QStringLiteral("away"), {}, {}, {}});
        // Real music under a text name: when it is refused, the name is the reason and not the
        // contents.
        QVERIFY(QFile::copy(m_song, m_music + QStringLiteral("/notes.txt")));
        QVERIFY(QFile::copy(cover, m_music + QStringLiteral("/folder.jpg")));
        // The link lies in the scan folder and has a music name, so only looking at where it leads
        // can refuse it.
        QVERIFY(QFile::link(m_outside + QStringLiteral("/away.mp3"), m_music + QStringLiteral("/link.mp3")));

        // Written through a store of its own before start(), whose store opens the same file and
        // takes the scan folder from it.
        PreferenceStore(startFolder() + QStringLiteral("/preferences.json"))
            .setStringList(QString::fromLatin1(preference_keys::kScanFolders), {m_music});
        start();
    }

    void cleanupTestCase()
    {
        // The services use the fixture's clock and downloader, so they go first.
        m_services.reset();
        m_fixture.reset();
    }

    // A file whose name is not UTF-8 plays by the text of its path, which leads back to its bytes.
    void aNameThatIsNotUtf8Plays()
    {
        // A lone 0xe9 is no valid UTF-8, so this name has to be built from bytes and cannot be
        // typed as a QString.
        const QByteArray odd = QFile::encodeName(m_music) + "/\xe9t\xe9.mp3";
        QVERIFY(QFile::copy(m_song, m_music + QStringLiteral("/copy.mp3")));
        // The plain rename() takes the bytes as they are, whereas a QFile call would encode its
        // text again.
        QCOMPARE(::rename(QFile::encodeName(m_music + QStringLiteral("/copy.mp3")).constData(), odd.constData()), 0);
        const QString path = pathText(odd);
        QVERIFY(mayOpen(AudioSource::file(path)));
        QVERIFY(await(handler().playDeviceTracks({QueueEntry::fromDevice(QStringLiteral("odd"), {}, {}, path)}, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(playsAboutASecond(), 20000);
        await(handler().pause());
        // The next test expects the scan to find exactly one file.
        QCOMPARE(::unlink(odd.constData()), 0);
    }

    void scannedFilePlaysWithItsCover()
    {
        DeviceScanner scanner(m_services->downloadDb, m_services->preferences);
        await(scanner.scan(), 60000);
        const QList<DeviceTrackRow> rows = await(m_services->downloadDb->allDeviceTracks());
        // The text file, the picture and the link in the same folder give no rows.
        QCOMPARE(rows.size(), 1);
        const DeviceTrackRow row = rows.first();
        QCOMPARE(row.path, m_song);

        QVERIFY(await(handler().playDeviceTracks({QueueEntry::fromDevice(row.title, row.artist, {}, row.path)}, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(playsAboutASecond(), 20000);
        const QString cover = m_services->deviceCovers->fileFor(m_song);
        // The track may be shown before its cover is there, so the path is polled first and the
        // file looked for afterwards.
        QTRY_COMPARE(handler().trackStream().value().value_or(Track()).cover, cover);
        QVERIFY(QFileInfo(cover).isFile());
    }

    void sources_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opens");
        QTest::newRow("music below a scan folder") << "music/باران.mp3" << true;
        QTest::newRow("music elsewhere") << "outside/away.mp3" << false;
        QTest::newRow("link leading out") << "music/link.mp3" << false;
        // The text begins with the scan folder, so comparing beginnings without resolving ".."
        // would let it through.
        QTest::newRow("climbing out") << "music/../outside/away.mp3" << false;
        QTest::newRow("music under another name") << "music/notes.txt" << false;
        QTest::newRow("picture") << "music/folder.jpg" << false;
    }

    void sources()
    {
        QFETCH(QString, path);
        QFETCH(bool, opens);
        const QString file = m_fixture->files.filePath(path);
        QCOMPARE(mayOpen(AudioSource::file(file)), opens);
        // A music folder lends no pictures.
        QCOMPARE(ClientFiles::instance().fileUrl(file), QUrl());
    }

    // Last: a restart.
    void lastDeviceTrackPlaysAfterRestart()
    {
        QTRY_VERIFY(playsAboutASecond());
        // Without this the assignment in start() would destroy the old services only after the new
        // ones had read the stored state.
        m_services.reset();
        start();
        // The track is shown before anything is played, and play() below gets no queue: both rest
        // on what was stored.
        QTRY_COMPARE(handler().trackStream().value().value_or(Track()).title, QStringLiteral("باران"));
        await(handler().play());
        QTRY_VERIFY_WITH_TIMEOUT(playsAboutASecond(), 20000);
    }
};

LIRAFON_TEST_MAIN(TestDeviceMusicPlayback)
#include "tst_device_music_playback.moc"
