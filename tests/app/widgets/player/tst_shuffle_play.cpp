// Shuffle play over the real handler on libmpv (no sound device): a list without a playable track
// says so and leaves the shuffle mode as it was; any other list turns shuffle on and starts on a
// track that has a source, whatever the random pick; nothing starts for a page that went away.
#include "../qml_window.h"
#include "../../services/audio/handler_fixture.h"

#include "core/state/root_providers.h"
#include "core/state/clock_provider.h"
#include "widgets/player/play_actions.h"
#include "widgets/player/shuffle_play.h"
#include "widgets/snack_bar.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

const QString kHome = QStringLiteral("/home");
const QString kPlayer = QStringLiteral("/player");

// The lights of posts 1 … n, each track 0; a post id in `playable` has a source.
QList<TrackLight> lights(int n, const QList<qint64>& playable)
{
    // Ids run from 1 to n and a listed id above n adds nothing: lights(3, {3}) gives posts 1, 2
    // and 3, of which only post 3 has a source.
    QList<TrackLight> made;
    for (qint64 postId = 1; postId <= n; ++postId)
        made.append(lightTrack(postId, 0, QStringLiteral("آهنگ %1").arg(postId), playable.contains(postId)));
    return made;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so no row inherits the queue, shuffle
// mode or location of the one before. The fixture and its stream are made once and outlive the
// containers.
class TestShufflePlay : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<ProviderContainer> m_container;
    QString m_stream;

    OrvelAudioHandler& handler() { return *m_fixture->handler; }
    Router& router() { return *m_container->read(routerProvider); }
    // Without a current track this falls back to a default Track, which lets a test wait for a
    // non-zero id.
    qint64 currentPostId() { return handler().trackStream().value().value_or(Track()).postId; }

    // A fresh handler, service and container, the router at home.
    void start()
    {
        m_fixture->reset();
        QList<QJsonObject> served;
        // All five posts are served with a stream, including those a test's list marks as having
        // no source. A pick that ignored that mark could therefore really start, and the check on
        // the post id would catch it.
        for (int postId = 1; postId <= 5; ++postId)
            served.append(serviceTrack(postId, 0, QStringLiteral("آهنگ %1").arg(postId), QJsonObject{{"low", m_stream}}, 6));
        m_fixture->serveTracks(served);
        // The handler is read from the fixture after its reset, so the container and the test's
        // own checks share the same one.
        m_container = std::make_unique<ProviderContainer>(std::vector<Override>{
            audioHandlerProvider.overrideWithValue(m_fixture->handler), routerWithoutRedirect(),
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(m_fixture->clock))});
        router().go(kHome);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        // This has to come before the first start(), which puts the stream's address into the
        // served tracks.
        m_stream = m_fixture->stream(QStringLiteral("tone.wav"), sine(6, 440, 0.3, {8000, 1}));
    }

    void init() { start(); }

    void cleanup() { m_container.reset(); }

    void cleanupTestCase() { m_fixture.reset(); }

    void nothingPlayableSaysSoAndLeavesShuffleAlone_data()
    {
        QTest::addColumn<QList<TrackLight>>("tracks");
        QTest::addColumn<bool>("shuffleOn");
        QTest::newRow("shuffle off") << lights(3, {}) << false;
        QTest::newRow("shuffle on") << lights(3, {}) << true;
        QTest::newRow("an empty list") << QList<TrackLight>() << false;
    }

    void nothingPlayableSaysSoAndLeavesShuffleAlone()
    {
        QFETCH(QList<TrackLight>, tracks);
        QFETCH(bool, shuffleOn);
        const ShuffleMode before = shuffleOn ? ShuffleMode::all : ShuffleMode::none;
        // Awaited so that the mode is in place before the call under test. The row with shuffle on
        // tells a mode left alone from one that was switched off.
        await(handler().setShuffleMode(before));
        QSignalSpy shown(&CvSnackBar::instance(), &CvSnackBar::shown);
        QObject page;
        await(shufflePlay(m_container.get(), &page, tracks));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first().toString(), QString::fromUtf8(play_texts::kNothingPlayable));
        QVERIFY(handler().playbackState().value().shuffleMode == before);
        QVERIFY(handler().playQueue().isEmpty());
        QCOMPARE(router().location(), kHome);
    }

    void startsOnATrackWithASource_data()
    {
        QTest::addColumn<QList<TrackLight>>("tracks");
        QTest::addColumn<QList<qint64>>("playable");
        QTest::newRow("two of five") << lights(5, {2, 4}) << QList<qint64>{2, 4};
        QTest::newRow("only the last") << lights(3, {3}) << QList<qint64>{3};
        QTest::newRow("all of them") << lights(4, {1, 2, 3, 4}) << QList<qint64>{1, 2, 3, 4};
    }

    void startsOnATrackWithASource()
    {
        QFETCH(QList<TrackLight>, tracks);
        QFETCH(QList<qint64>, playable);
        // The spy sits outside the loop, so its final count of zero covers all six runs.
        QSignalSpy shown(&CvSnackBar::instance(), &CvSnackBar::shown);
        QObject page;
        // The pick is random: every start of several lands on a playable track.
        for (int run = 0; run < 6; ++run) {
            // init() has already prepared the first run; later ones need a fresh handler, or the
            // previous track and queue would satisfy the checks.
            if (run > 0)
                start();
            await(shufflePlay(m_container.get(), &page, tracks));
            QVERIFY(handler().playbackState().value().shuffleMode == ShuffleMode::all);
            // The track may be announced only after shufflePlay() has finished, so this keeps the
            // event loop running until an id appears.
            QTRY_VERIFY(currentPostId() != 0);
            QVERIFY2(playable.contains(currentPostId()), qPrintable(QString::number(currentPostId())));
            // Tracks without a source stay out of the queue: five lights with posts 2 and 4
            // playable give a queue of two.
            QCOMPARE(handler().playQueue().size(), playable.size());
            QCOMPARE(router().location(), kPlayer);
        }
        QCOMPARE(shown.size(), 0);
    }

    void aPageThatWentAwayStartsNothing()
    {
        auto page = std::make_unique<QObject>();
        // QPointer turns null when its object is destroyed, so the call below receives a null
        // page. All three tracks are playable, which leaves the missing page as the reason that
        // nothing starts.
        QPointer<QObject> gone = page.get();
        page.reset();
        await(shufflePlay(m_container.get(), gone, lights(3, {1, 2, 3})));
        QVERIFY(handler().playbackState().value().shuffleMode == ShuffleMode::none);
        QVERIFY(handler().playQueue().isEmpty());
        QCOMPARE(router().location(), kHome);
    }
};

LIRAFON_TEST_MAIN(TestShufflePlay)
#include "tst_shuffle_play.moc"
