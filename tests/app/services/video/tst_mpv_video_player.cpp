// The video player's calls that wait on libmpv end when the player is disposed or destroyed first:
// a start waiting for a render context that no view makes, and a seek waiting for its reply. Both
// fail with VideoLoadError, and the player's handle goes.
#include "test_environment.h"

#include "services/video/mpv_video_player.h"

#include <QtTest>

#include <memory>

using namespace lirafon;

namespace {

// "failed" once the call has thrown VideoLoadError, "done" once it completed.
QCoro::Task<> noteEnd(QCoro::Task<> call, std::shared_ptr<QString> ending)
{
    try {
        co_await std::move(call);
        *ending = QStringLiteral("done");
    } catch (const VideoLoadError&) {
        *ending = QStringLiteral("failed");
    }
}

} // namespace

class TestMpvVideoPlayer : public QObject {
    Q_OBJECT

private slots:
    void whatWaitsEndsWhenThePlayerGoes_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("disposed");
        for (const char* call : {"initialise", "seek"}) {
            QTest::addRow("%s, then disposed", call) << QString::fromLatin1(call) << true;
            QTest::addRow("%s, then destroyed", call) << QString::fromLatin1(call) << false;
        }
    }

    void whatWaitsEndsWhenThePlayerGoes()
    {
        QFETCH(QString, call);
        QFETCH(bool, disposed);
        const int handlesBefore = MpvVideoPlayer::liveHandles();
        // Nothing ever answers at this address; nothing needs to, as nothing is loaded without a view.
        auto player = MpvVideoPlayer::create(QUrl(QStringLiteral("http://127.0.0.1:9/clip.mp4")), {{"ao", "null"}});
        QCOMPARE(MpvVideoPlayer::liveHandles(), handlesBefore + 1);
        auto ending = std::make_shared<QString>();
        noteEnd(call == u"initialise" ? player->initialise() : player->seek(1000), ending);
        QVERIFY(ending->isEmpty());

        if (disposed) {
            auto released = std::make_shared<bool>(false);
            [](std::shared_ptr<MpvVideoPlayer> player, std::shared_ptr<bool> released) -> QCoro::Task<> {
                co_await player->dispose();
                *released = true;
            }(player, released);
            player.reset();
            QTRY_VERIFY(*released);
        } else {
            player.reset();
        }
        QTRY_COMPARE(*ending, QStringLiteral("failed"));
        QTRY_COMPARE(MpvVideoPlayer::liveHandles(), handlesBefore);
    }
};

LIRAFON_TEST_MAIN(TestMpvVideoPlayer)
#include "tst_mpv_video_player.moc"
