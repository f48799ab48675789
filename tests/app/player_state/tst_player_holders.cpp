// The player's holders over the real handler on libmpv (no sound device): the track key and the
// progress as tables, the playing key of what plays, the playing flag that rebuilds its watchers
// only when it flips, the sleep countdown on a clock the test moves, the network watcher that
// tells the handler (and the download service, where the container has one) of Wi-Fi and mobile
// data with no view open, and the desktop shortcuts that reach the handler.
#include "../services/audio/handler_fixture.h"
#include "await.h"
#include "qml_engine.h"

#include "core/storage/download_db/download_db.h"
#include "player_state/network_watcher.h"
#include "player_state/player_providers.h"
#include "player_state/shortcut_player.h"
#include "services/download/download_metadata.h"
#include "services/download/download_service.h"
#include "widgets/desktop/shortcut_actions.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

#include <QQmlEngine>

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// Counts the builds of a holder that watches only the playing flag.
int g_flagWatcherBuilds = 0;
// Watching the flag makes the container build this provider again when the flag changes; the
// flag's value itself is not used. The counter is global and is not set back between tests, so a
// test compares it with a number it took earlier.
const Provider<int> flagWatcherProvider([](RefHandle ref) {
    ref->watch(isPlayingProvider);
    return ++g_flagWatcherBuilds;
});
int g_stateWatcherBuilds = 0;
// The counterpart that watches the whole playback state. It shows that the state did change during
// a test in which the flag's watcher stayed still.
const Provider<int> stateWatcherProvider([](RefHandle ref) {
    ref->watch(playbackStateProvider);
    return ++g_stateWatcherBuilds;
});

// Builds a report in the shape the connectivity channel sends. The metered entry is false
// throughout, so the results rest on the connected and transport entries alone.
QVariantMap connectivity(bool connected, const char* transport)
{
    return {{"connected", connected}, {"transport", QString::fromLatin1(transport)}, {"metered", false}};
}

QString connectivityChannel()
{
    return QString::fromLatin1(plugins::kConnectivity);
}

} // namespace

// The fixture, with its handler and clock, lasts for the whole class, while the container is new
// for each test and each data row. Time in the sleep tests moves only when a test advances the
// fixture's clock; the waits on the player run in real time.
class TestPlayerHolders : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<ProviderContainer> m_container;
    // One file of 20 seconds that the device tracks share. The duration and seek checks depend on
    // that length.
    QString m_song;

    OrvelAudioHandler& handler() { return *m_fixture->handler; }
    ProviderContainer& container() { return *m_container; }

    // The entries differ only in their title. They carry no post and no link, which is why their
    // playing key is empty.
    QueueEntry deviceEntry(const QString& title)
    {
        return QueueEntry::fromDevice(title, {}, {}, m_song);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        m_song = m_fixture->localFile(QStringLiteral("song.wav"), sine(20, 330, 0.3, {8000, 1}));
    }

    void init()
    {
        // The container is dropped before the fixture is reset, so no holder of the last test
        // reacts to the reset, and the new one starts from a handler at rest.
        m_container.reset();
        m_fixture->reset();
        m_container = std::make_unique<ProviderContainer>(std::vector<Override>{
            audioHandlerProvider.overrideWithValue(m_fixture->handler),
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(m_fixture->clock)),
        });
    }

    // Channels is one instance for the whole process, so a handler set by one test would still
    // answer in the next. Qt Test calls this after a failed test too.
    void cleanup() { Channels::instance().setHandler(connectivityChannel(), nullptr); }

    void cleanupTestCase()
    {
        m_container.reset();
        m_fixture.reset();
    }

    void trackKey_data()
    {
        QTest::addColumn<qint64>("postId");
        QTest::addColumn<qint64>("trackIndex");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("key");
        // A post id above zero gives "post:index", and the link is ignored: 42 and 3 give "42:3".
        // An id of zero or below gives the fallback unchanged, and the index then plays no part.
        // An index of 0 is an ordinary first track.
        QTest::newRow("a catalog track") << qint64(42) << qint64(3) << QStringLiteral("lirafon://track/42") << QStringLiteral("42:3");
        QTest::newRow("the first post") << qint64(1) << qint64(0) << QString() << QStringLiteral("1:0");
        QTest::newRow("a file, with its link") << qint64(0) << qint64(0) << QStringLiteral("lirafon://file/a") << QStringLiteral("lirafon://file/a");
        QTest::newRow("a file, without a link") << qint64(0) << qint64(2) << QString() << QString();
        QTest::newRow("a negative post") << qint64(-5) << qint64(1) << QStringLiteral("x") << QStringLiteral("x");
    }

    void trackKey()
    {
        QFETCH(qint64, postId);
        QFETCH(qint64, trackIndex);
        QFETCH(QString, fallback);
        QFETCH(QString, key);
        QCOMPARE(cvTrackKey(postId, trackIndex, fallback), key);
    }

    void progress_data()
    {
        QTest::addColumn<int>("positionMs");
        QTest::addColumn<int>("durationMs"); // -1: unknown
        QTest::addColumn<double>("progress");
        // Progress is position over duration, held between 0 and 1: 30,000 of 120,000 is 0.25,
        // 130,000 of 120,000 would be 1.08 and is cut to 1, and -40 is raised to 0. A zero or
        // unknown duration gives 0 and avoids a division by zero.
        QTest::newRow("a quarter") << 30'000 << 120'000 << 0.25;
        QTest::newRow("the start") << 0 << 120'000 << 0.0;
        QTest::newRow("the end") << 120'000 << 120'000 << 1.0;
        QTest::newRow("beyond the duration") << 130'000 << 120'000 << 1.0;
        QTest::newRow("zero duration") << 5'000 << 0 << 0.0;
        QTest::newRow("unknown duration") << 5'000 << -1 << 0.0;
        QTest::newRow("briefly negative") << -40 << 120'000 << 0.0;
    }

    void progress()
    {
        QFETCH(int, positionMs);
        QFETCH(int, durationMs);
        QFETCH(double, progress);
        // The column holds plain ints, so -1 stands in the table for a missing duration and is
        // turned into an empty optional here.
        PlayerPosition position{milliseconds(positionMs), durationMs < 0 ? std::nullopt : std::optional(milliseconds(durationMs))};
        QCOMPARE(position.progress(), progress);
        // A duration of zero and an unknown one both give a progress of 0, but only the unknown
        // one is null for the views.
        QCOMPARE(position.durationMs().isNull(), durationMs < 0);
    }

    void nothingPlayingHasNoKeyAndNoColours()
    {
        QCOMPARE(container().read(playingKeyProvider), QString());
        QCOMPARE(container().read(nowPlayingColorsProvider), std::nullopt);
        QCOMPARE(container().read(isPlayingProvider), false);
        const AsyncValue<PlayerPosition> position = container().read(playerPositionProvider);
        // The position has a value from the first read, the default PlayerPosition, and does not
        // begin in a loading state.
        QVERIFY(position.hasValue());
        QCOMPARE(position.value(), PlayerPosition{});
        // Watching the position made no player.
        QVERIFY(!handler().existingPlayer());
    }

    void thePlayingKeyFollowsTheTrack()
    {
        const QString stream = m_fixture->stream(QStringLiteral("seven.wav"), sine(4, 440, 0.3, {8000, 1}));
        m_fixture->serveTracks({serviceTrack(7, 2, QStringLiteral("هفت"), QJsonObject{{"low", stream}}, 4)});
        // The subscription is held for the whole test so that the key stays watched while tracks
        // change; its callback has nothing to do.
        auto keys = container().listen(playingKeyProvider, [](const QString&) {});
        QVERIFY(await(handler().playTrack(7, 2)));
        QTRY_COMPARE(container().read(playingKeyProvider), QStringLiteral("7:2"));

        // A file of the computer has post id 0 and no deep link.
        QVERIFY(await(handler().playDeviceTracks({deviceEntry(QStringLiteral("فایل"))}, 0)));
        // The wait is on the new title, so the key is checked only after the change of track has
        // arrived. Until then it would still be "7:2".
        QTRY_COMPARE(container().read(nowPlayingProvider).value()->title, QStringLiteral("فایل"));
        QCOMPARE(container().read(playingKeyProvider), QString());
    }

    void thePositionFollowsThePlayer()
    {
        auto positions = container().listen(playerPositionProvider, [](const AsyncValue<PlayerPosition>&) {});
        QVERIFY(await(handler().playDeviceTracks({deviceEntry(QStringLiteral("فایل"))}, 0)));
        // The duration is unknown until the player has opened the file, so it is waited for before
        // its value is compared.
        QTRY_VERIFY(container().read(playerPositionProvider).value().duration.has_value());
        QCOMPARE(container().read(playerPositionProvider).value().duration, std::optional(milliseconds(20'000)));
        handler().seek(milliseconds(5'000));
        // The seek is not awaited and the track goes on playing, so the check waits and gives only
        // a lower bound. At 5,000 of 20,000 ms the progress is 0.25 and can only be higher a
        // moment later.
        QTRY_VERIFY(container().read(playerPositionProvider).value().position >= milliseconds(5'000));
        QVERIFY(container().read(playerPositionProvider).value().progress() >= 0.25);
    }

    void isPlayingRebuildsItsWatchersOnlyWhenTheFlagFlips()
    {
        // The first reads and the subscriptions build both watchers and keep them alive. The
        // counts are taken after that, so only builds caused by playback are measured.
        container().read(flagWatcherProvider);
        container().read(stateWatcherProvider);
        auto flag = container().listen(flagWatcherProvider, [](int) {});
        auto state = container().listen(stateWatcherProvider, [](int) {});
        const int flagBuilds = g_flagWatcherBuilds;
        const int stateBuilds = g_stateWatcherBuilds;

        QVERIFY(await(handler().playDeviceTracks({deviceEntry(QStringLiteral("فایل"))}, 0)));
        QTRY_VERIFY(container().read(isPlayingProvider));
        handler().seek(milliseconds(3'000));
        QTRY_VERIFY(handler().currentPosition() >= milliseconds(3'000));
        handler().setVolume(0.5);
        // A rebuild that should not happen cannot be waited for, so the event loop runs a little
        // longer to let a late one show up before the count is checked.
        QTest::qWait(50);
        // Starting to play is one flip from false to true. The seek and the volume change leave
        // the flag alone, so exactly one build is added, and the pause below adds the second.
        QCOMPARE(g_flagWatcherBuilds, flagBuilds + 1);
        // The state itself changed more often: loading, ready, the seek.
        QVERIFY2(g_stateWatcherBuilds > stateBuilds + 2, qPrintable(QString::number(g_stateWatcherBuilds - stateBuilds)));

        await(handler().pause());
        QTRY_VERIFY(!container().read(isPlayingProvider));
        QCOMPARE(g_flagWatcherBuilds, flagBuilds + 2);
    }

    void aSleepAtTheEndOfTheTrackHasNoCountdown()
    {
        // Declared before the subscription, whose callback holds a reference to it, so the list is
        // destroyed after the subscription has ended.
        QList<std::optional<milliseconds>> told;
        auto remaining = container().listen(
            sleepRemainingProvider,
            [&told](const AsyncValue<std::optional<milliseconds>>& value) { told.append(value.value()); });
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::nullopt);
        QVERIFY(await(handler().playDeviceTracks({deviceEntry(QStringLiteral("فایل"))}, 0)));
        // No duration and a true second argument ask for the end of the track instead of a time.
        handler().setSleepTimer(std::nullopt, true);
        QCOMPARE(handler().sleepTimerStream().value(), SleepTimerState::trackEnd());
        // Five seconds would bring several ticks if a countdown were running. The loop below then
        // checks each value that was told, not just the last one.
        m_fixture->clock->advance(seconds(5));
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::nullopt);
        for (const auto& value : std::as_const(told))
            QCOMPARE(value, std::nullopt);
    }

    void aTimedSleepCountsDownOnceASecond()
    {
        QList<std::optional<milliseconds>> told;
        auto remaining = container().listen(
            sleepRemainingProvider,
            [&told](const AsyncValue<std::optional<milliseconds>>& value) { told.append(value.value()); });
        QVERIFY(await(handler().playDeviceTracks({deviceEntry(QStringLiteral("فایل"))}, 0)));
        handler().setSleepTimer(seconds(3));
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::optional(milliseconds(3'000)));
        // The countdown moves on whole seconds: after 999 ms it still tells 3,000, and the one
        // millisecond that completes the second brings it to 2,000.
        m_fixture->clock->advance(milliseconds(999));
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::optional(milliseconds(3'000)));
        m_fixture->clock->advance(milliseconds(1));
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::optional(milliseconds(2'000)));
        m_fixture->clock->advance(seconds(1));
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::optional(milliseconds(1'000)));
        // At its end the handler pauses and clears the timer, which ends the countdown.
        m_fixture->clock->advance(seconds(1));
        QTRY_VERIFY(!handler().playbackState().value().playing);
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::nullopt);
        // Time beyond the end must not start the countdown again, so the last value told stays
        // empty.
        m_fixture->clock->advance(seconds(3));
        QCOMPARE(told.last(), std::nullopt);
        // Shows that the ticks reached the listener as well, since the checks above only read the
        // provider.
        QVERIFY(told.contains(std::optional(milliseconds(2'000))));
    }

    void theCountdownStaysAtZeroUntilTheTimerIsCleared()
    {
        // A timed state whose end has passed, published without the handler's own timer, keeps
        // telling zero until the next state.
        handler().sleepTimerStream().add(SleepTimerState::timed(m_fixture->clock->now().addSecs(2), seconds(2)));
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::optional(milliseconds(2'000)));
        m_fixture->clock->advance(seconds(2));
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::optional(milliseconds(0)));
        // Seven seconds after a start with two to go, the plain difference would be -5 seconds.
        // The remaining time is held at zero and does not turn negative or empty.
        m_fixture->clock->advance(seconds(5));
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::optional(milliseconds(0)));
        handler().sleepTimerStream().add(SleepTimerState::off());
        QCOMPARE(container().read(sleepRemainingProvider).value(), std::nullopt);
    }

    void connectionsOfReports_data()
    {
        QTest::addColumn<QVariantMap>("report");
        QTest::addColumn<QList<Connection>>("connections");
        // A report gives a list with one connection, or an empty list when disconnected. A
        // transport that is not recognised counts as other as long as the report says connected,
        // so it is not mistaken for being offline.
        QTest::newRow("wifi") << connectivity(true, "wifi") << QList<Connection>{Connection::wifi};
        QTest::newRow("cellular") << connectivity(true, "cellular") << QList<Connection>{Connection::mobile};
        QTest::newRow("ethernet") << connectivity(true, "ethernet") << QList<Connection>{Connection::ethernet};
        QTest::newRow("unknown") << connectivity(true, "unknown") << QList<Connection>{Connection::other};
        QTest::newRow("disconnected") << connectivity(false, "none") << QList<Connection>{};
    }

    void connectionsOfReports()
    {
        QFETCH(QVariantMap, report);
        QFETCH(QList<Connection>, connections);
        QCOMPARE(connectionsOf(report), connections);
    }

    void wifiToMobileDataReachesTheHandlerWithNoViewOpen()
    {
        auto channel = std::make_shared<MethodChannel>(connectivityChannel());
        // The answer to "check" supplies the state at the start, before any event. The channel is
        // registered before the watcher is observed, so the question finds an answer.
        channel->on(QStringLiteral("check"), [](const QVariant&) { return QVariant(connectivity(true, "cellular")); });
        Channels::instance().setHandler(connectivityChannel(), channel);

        // What the root view holds.
        auto watching = container().observe(networkWatcherProvider, [] {});
        // The first report comes as an answer and is waited for. The events below are handled
        // within sendEvent, so the setting is checked straight after each one.
        QTRY_VERIFY(handler().qualitySettings().onCellular);
        Channels::instance().sendEvent(connectivityChannel(), QStringLiteral("changed"), connectivity(true, "wifi"));
        QVERIFY(!handler().qualitySettings().onCellular);
        Channels::instance().sendEvent(connectivityChannel(), QStringLiteral("changed"), connectivity(true, "cellular"));
        QVERIFY(handler().qualitySettings().onCellular);
        // Other channels' events and other events are not the network's.
        Channels::instance().sendEvent(QString::fromLatin1(plugins::kBattery), QStringLiteral("changed"), connectivity(true, "wifi"));
        QVERIFY(handler().qualitySettings().onCellular);
    }

    // With a download service in the container, Wi-Fi-only downloads wait while the watcher says
    // mobile data, and go once it says Wi-Fi.
    void connectivityReachesTheDownloadService()
    {
        auto channel = std::make_shared<MethodChannel>(connectivityChannel());
        channel->on(QStringLiteral("check"), [](const QVariant&) { return QVariant(connectivity(true, "cellular")); });
        Channels::instance().setHandler(connectivityChannel(), channel);
        // Declared before the downloader, the database and the service, whose files lie in this
        // folder, so those locals are released before the folder is removed.
        QTemporaryDir files;
        BackgroundDownloader::Options options;
        options.storePath = files.filePath(QStringLiteral("tasks.sqlite"));
        auto downloader = std::make_shared<BackgroundDownloader>(options);
        auto db = std::make_shared<DownloadDb>(m_fixture->clock, files.filePath(QStringLiteral("d.sqlite")));
        auto service = std::make_shared<DownloadService>(m_fixture->client(), db, downloader);
        await(service->init());
        // A second container is used because the one from init() has no download service. It
        // shares the same handler, so both receivers of the network state can be checked.
        ProviderContainer withDownloads({audioHandlerProvider.overrideWithValue(m_fixture->handler),
                                         downloadServiceProvider.overrideWithValue(service)});
        auto watching = withDownloads.observe(networkWatcherProvider, [] {});
        // Mobile data has to be known before the task is queued; otherwise the later check that
        // the task is still waiting would prove nothing.
        QTRY_VERIFY(handler().qualitySettings().onCellular);

        // A task of a row, as the service queues it: one no row owns would be cancelled.
        DownloadTask task = DownloadTask::make();
        task.url = m_fixture->service->siteUrl() + m_fixture->stream(QStringLiteral("wifi-only.wav"), sine(1, 330, 0.3, {8000, 1}));
        task.filename = QStringLiteral("wifi-only.wav");
        task.directory = files.filePath(QStringLiteral("work"));
        // The metadata names post 7 and track 0, the same pair as the row below, and the row
        // carries the task's id. Together they tie the finished task to its row.
        task.metaData = download_metadata::of(7, 0);
        task.requiresWiFi = true;
        DownloadsCompanion row;
        row.postId = 7;
        row.trackIndex = 0;
        row.taskId = task.taskId;
        row.status = DownloadStatus::queued;
        // The row is written before the task is queued, so the task has its owner from the start.
        await(db->upsert(row));
        QVERIFY(await(downloader->enqueue(task)));
        // The task has been accepted but not begun, since it needs Wi-Fi. QList::value() gives a
        // default entry for an empty list, so a lost task does not read out of range.
        QCOMPARE(await(downloader->allTasks()).value(0).status, TaskStatus::enqueued);
        Channels::instance().sendEvent(connectivityChannel(), QStringLiteral("changed"), connectivity(true, "wifi"));
        // The database is asked again on each try, because the download finishes on its own time
        // after the event. The row then also holds the path of the finished file.
        QTRY_COMPARE(await(db->find(7, 0))->status, DownloadStatus::completed);
        QVERIFY(QFile::exists(await(db->find(7, 0))->filePath));
    }

    void theShortcutsReachTheHandler()
    {
        QmlHarness qml(container());
        // The object is made from QML, as the app's views would make it. Any failure to create it
        // gives a null cast, which the check below catches.
        const std::unique_ptr<QObject> made = qml.create("import Lirafon.Widgets\nShortcutActions {}");
        auto* actions = qobject_cast<ShortcutActions*>(made.get());
        QVERIFY(actions);

        QVERIFY(await(handler().playDeviceTracks({deviceEntry(QStringLiteral("فایل"))}, 0)));
        QTRY_VERIFY(handler().playbackState().value().playing);
        // Pausing first keeps the position still, so the two position checks below can be met only
        // by the seeks.
        actions->playPause();
        QTRY_VERIFY(!handler().playbackState().value().playing);
        actions->seek(5);
        QTRY_VERIFY(handler().currentPosition() >= milliseconds(5'000));
        // Sixty seconds lies past the end of the 20-second file, so the seek has to stop near its
        // end. The bound leaves one second of slack.
        actions->seek(60);
        QTRY_VERIFY(handler().currentPosition() >= milliseconds(19'000));
        actions->playPause();
        QTRY_VERIFY(handler().playbackState().value().playing);

        handler().setVolume(0.6);
        actions->toggleMute();
        // Muting shows as a user volume of 0, and the second toggle must bring back the 0.6 set
        // before, not full volume.
        QCOMPARE(handler().userVolume(), 0.0);
        actions->toggleMute();
        QCOMPARE(handler().userVolume(), 0.6);
    }
};

// As the test class with its Q_OBJECT is defined in this source file, its moc output is included
// right after this line.
LIRAFON_TEST_MAIN(TestPlayerHolders)
#include "tst_player_holders.moc"
