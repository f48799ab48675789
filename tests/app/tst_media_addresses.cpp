// One rule for every address whose content the client fetches or plays: the audio player's
// streams, the video player and pictures accept and refuse the same addresses.
#include "await.h"
#include "test_environment.h"

#include "core/platform/web_links.h"
#include "services/audio/audio_source.h"
#include "services/video/mpv_video_player.h"
#include "widgets/image_sources.h"

using namespace lirafon;
using lirafon::test::await;

// Puts a table of addresses through the general check, the audio source check, the picture sources
// and the video player, and expects the same verdict from them all. For the player the verdict is
// read from the number of live handles, compared with the count taken just before.
class TestMediaAddresses : public QObject {
    Q_OBJECT

private slots:
    void oneRuleForAudioVideoAndPictures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://cdn.lirafon.ir/a/track.mp3?sig=1" << true;
        // Nothing has to listen on this port, since accepted addresses are not loaded.
        QTest::newRow("http on this computer") << "http://127.0.0.1:9/clip.mp4" << true;
        QTest::newRow("user and password") << "http://user:pw@cdn.lirafon.ir/track.mp3" << false;
        QTest::newRow("user alone") << "https://user@cdn.lirafon.ir/track.mp3" << false;
        // Everything before the @ is user information, so the real host is 127.0.0.1.
        QTest::newRow("user disguising the host") << "https://cdn.lirafon.ir@127.0.0.1/track.mp3" << false;
        QTest::newRow("https without a host") << "https:///track.mp3" << false;
        QTest::newRow("av") << "av://lavfi:sine" << false;
        QTest::newRow("edl") << "edl:///etc/hosts" << false;
        QTest::newRow("lavfi") << "lavfi://sine" << false;
        QTest::newRow("file") << "file:///etc/hosts" << false;
        QTest::newRow("plain path") << "/etc/hosts" << false;
        QTest::newRow("network share") << "smb://server/share/track.mp3" << false;
        QTest::newRow("ftp") << "ftp://cdn.lirafon.ir/track.mp3" << false;
        QTest::newRow("empty") << "" << false;
    }
    void oneRuleForAudioVideoAndPictures()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(isMediaAddress(address), accepted);
        QCOMPARE(mayOpen(AudioSource{AudioSource::Kind::network, address}), accepted);
        QCOMPARE(ImageSources::isNetwork(address), accepted);
        // A refused address must give an empty QUrl, not a parsed one that a caller might still
        // fetch.
        QCOMPARE(ImageSources::networkUrl(address), accepted ? QUrl(address, QUrl::StrictMode) : QUrl());

        // A refused video gets no libmpv handle, and starting it fails at once.
        const int handlesBefore = MpvVideoPlayer::liveHandles();
        auto video = MpvVideoPlayer::create(QUrl(address), {{"ao", "null"}});
        // An accepted address gets its handle on creation, before initialise is called.
        QCOMPARE(MpvVideoPlayer::liveHandles(), handlesBefore + (accepted ? 1 : 0));
        // Only refused videos are initialised; an accepted one would go out to the network.
        if (!accepted)
            QVERIFY_THROWS_EXCEPTION(VideoLoadError, await(video->initialise()));
        video.reset();
        // The wait allows for a handle that closes after its player is gone.
        QTRY_COMPARE(MpvVideoPlayer::liveHandles(), handlesBefore);
    }
};

LIRAFON_TEST_MAIN(TestMediaAddresses)
#include "tst_media_addresses.moc"
