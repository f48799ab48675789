// The mini player and the frames of pages pushed over the shell, over the real handler on libmpv
// (no sound device) in a window whose root navigator sits inside the playback gate listener: which
// frame each width chooses on a settings and a post page and where the mini player sits in it, no
// height without a current track, the spinner of a loading track (a stream that never answers)
// that takes the taps while next still works, the thin progress line, the 2 s lock of the player
// route, the left-to-right row in the right-to-left interface and the cover's colours.
#include "../qml_window.h"
#include "../../services/audio/handler_fixture.h"
#include "await.h"

#include "player_state/player_providers.h"
#include "core/theme/cover_palette.h"
#include "core/theme/cv_theme_context.h"
#include "core/utils/uncaught_errors.h"
#include "widgets/player/play_actions.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;

namespace {

// Mirroring is switched on at the root and inherited, so every test runs in the right-to-left
// interface. The function at the end hands the application's own texts to the C++ side.
constexpr char kWindowQml[] = R"(
import QtQuick
import Lirafon
import Lirafon.Core
import Lirafon.Providers
import Lirafon.Widgets
import Lirafon.Shell
import Lirafon.Auth
import Lirafon.Onboarding
import Lirafon.Splash
Item {
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    PlaybackGateListener {
        anchors.fill: parent
        RootNavigator { anchors.fill: parent }
    }

    function playerText(name) { return PlayerTexts[name] }
}
)";

const QString kPlayer = QStringLiteral("/player");

// Both parameters are taken by value, so the coroutine owns them while it is suspended. Its caller
// detaches it and does not keep them alive.
QCoro::Task<> playInTurn(std::shared_ptr<OrvelAudioHandler> handler, QList<TrackLight> tracks)
{
    co_await handler->playQueue(std::move(tracks), 0);
}

// The item's whole area in scene coordinates, so edges of items with different parents can be
// compared directly.
QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Accepts connections and never answers them, so that a track streamed from it stays loading.
class SilentServer {
public:
    SilentServer()
    {
        // One signal may stand for several waiting connections, so the loop takes them all.
        // Keeping the sockets open without reading or writing is what leaves the client waiting.
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                m_held.append(socket);
        });
        // No port is given, so the system picks a free one. Without a listener the connection
        // would be refused at once and the track would fail instead of loading, hence the hard
        // stop.
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("cannot listen for the silent stream");
    }
    // Asks the server for its port, as it is known only after listening has begun.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/silent.wav").arg(m_server.serverPort()); }
    // Drops the connections at once, without a closing handshake. The list is cleared after the
    // deletion, so the next call does not touch dead sockets.
    void hangUp()
    {
        for (QTcpSocket* socket : std::as_const(m_held))
            socket->abort();
        qDeleteAll(m_held);
        m_held.clear();
    }

private:
    QTcpServer m_server;
    QList<QTcpSocket*> m_held;
};

} // namespace

// The fixture and the silent server last for the whole run; services, window and router belong to
// one test, made by open() and dropped in cleanup().
class TestMiniPlayer : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<SilentServer> m_silent;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;
    std::shared_ptr<Router> m_router;
    QString m_stream;

    QmlWindow& window() { return *m_window; }
    OrvelAudioHandler& handler() { return *m_fixture->handler; }

    // Tests that need a track call restoreTrack() before this, so the window finds the track when
    // it is built. Overrides that a single test needs come in through extra.
    void open(int width, const QString& location, std::vector<Override> extra = {})
    {
        m_services = startClientServices();
        // Put in place before overrides() is called, so the list it returns already carries the
        // fixture's handler.
        m_services->audioHandler = m_fixture->handler;
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        // The window reads the clock that the tests advance by hand, so the 2 s lock needs no real
        // waiting.
        overrides.push_back(clockProvider.overrideWithValue(std::shared_ptr<Clock>(m_fixture->clock)));
        for (Override& override : extra)
            overrides.push_back(std::move(override));
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        m_router = window().container().read(routerProvider);
        // The location is set before the window is shown, so the frame under test is the first one
        // built.
        m_router->go(location);
        QVERIFY(window().show(kWindowQml, QSize(width, 900)));
    }

    // The track the last run left, shown (not played) as start-up shows it.
    void restoreTrack(const QString& cover = {}, const QString& singer = QStringLiteral("خواننده یک"))
    {
        // Writes the record into the handler's memory and lets the handler read it back, the same
        // way a start finds it. Awaiting the restore makes sure a track is there when this
        // returns.
        handler().memory->saveLastTrack({{QStringLiteral("post_id"), 1},
                                         {QStringLiteral("track_index"), 0},
                                         {QStringLiteral("title"), QStringLiteral("آهنگ یک")},
                                         {QStringLiteral("singer"), singer},
                                         {QStringLiteral("cover"), cover},
                                         {QStringLiteral("duration"), 6}});
        await(handler().restoreLastTrack());
        QVERIFY(handler().trackStream().value());
    }

    // Looked up on each call, so it gives null until the bar is visible. inMiniPlayer() searches
    // below this result, which is why tests wait for the bar first.
    QQuickItem* miniPlayer() { return window().find(QStringLiteral("miniPlayer")); }
    QQuickItem* inMiniPlayer(const QString& name) { return QmlWindow::find(miniPlayer(), name); }

    // Calls the function in the window's QML root. Tooltips are compared with the application's
    // own table of texts this way, without writing each text out again here.
    QString playerText(const char* name)
    {
        QVariant text;
        QMetaObject::invokeMethod(window().root(), "playerText", Q_RETURN_ARG(QVariant, text),
                                  Q_ARG(QVariant, QString::fromLatin1(name)));
        return text.toString();
    }

    // Reads the animation itself, since a stripe can be visible while standing still. The
    // animation object has to exist for a known duration too, where it must be found stopped.
    static bool stripeRunning(QQuickItem* line)
    {
        return line->findChild<QObject*>(QStringLiteral("thinProgressMotion"))->property("running").toBool();
    }

    // Counts the pages in the stack, because the current location looks the same whether the
    // player was opened once or twice.
    int playerPages() const
    {
        int count = 0;
        for (const RouterPage& page : m_router->stack())
            count += page.location == kPlayer;
        return count;
    }

    // A tap on the bar outside its buttons, also while the bar is covered by the player it opened.
    void tapBar()
    {
        // The lookup with false also finds the area when the player covers it. Its signal is then
        // raised directly, since a real click would land on the player on top.
        QObject* area = QmlWindow::find(window().root(), QStringLiteral("miniPlayerOpen"), false);
        QVERIFY(area);
        // The signal expects a mouse event, and a null one is passed, so the bar's tap handling
        // must not read the event.
        void* noEvent = nullptr;
        QVERIFY(QMetaObject::invokeMethod(area, "clicked", QGenericArgument("QQuickMouseEvent*", &noEvent)));
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        m_silent = std::make_unique<SilentServer>();
        // One tone of 6 s, made once and used as the playable stream in every test.
        m_stream = m_fixture->stream(QStringLiteral("tone.wav"), sine(6, 440, 0.3, {8000, 1}));
    }

    void init()
    {
        // The reset comes first, so the tracks served next are not wiped by it. Track 2 can be
        // played; track 3 points at the silent server and stays loading.
        m_fixture->reset();
        m_fixture->serveTracks({serviceTrack(2, 0, QStringLiteral("دو"), QJsonObject{{"low", m_stream}}, 6),
                                serviceTrack(3, 0, QStringLiteral("بی‌پاسخ"), QJsonObject{{"low", m_silent->url()}}, 6)});
    }

    void cleanup()
    {
        // The held connections go first, so that no load is left hanging. The window is destroyed
        // before the services it was built on, and the test's own hold on the router is dropped
        // last.
        m_silent->hangUp();
        m_window.reset();
        m_services.reset();
        m_router.reset();
    }

    void cleanupTestCase()
    {
        // The handler goes before the server that its streams may still be connected to.
        m_fixture.reset();
        m_silent.reset();
    }

    void eachWidthChoosesItsFrame_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("rail");
        QTest::addColumn<bool>("bottomNav");
        QTest::addColumn<bool>("safeBottom");
        // The frame's player bar: the mini player, or the desktop player bar from 1024.
        QTest::addColumn<QString>("barName");
        QTest::addColumn<QString>("titleName");
        QTest::addColumn<double>("barHeight");
        const QString settings = QStringLiteral("/settings");
        const QString pushed = QStringLiteral("/u/2");
        // The widths stand on both sides of each limit. The settings page has no tablet frame: it
        // stays in the mobile layout up to 1023 and changes at 1024 only.
        QTest::newRow("settings 599") << 599 << settings << "mobileLayout" << false << false << true << "miniPlayer" << "miniPlayerTitle" << 64.0;
        QTest::newRow("settings 600") << 600 << settings << "mobileLayout" << false << false << true << "miniPlayer" << "miniPlayerTitle" << 64.0;
        QTest::newRow("settings 1023") << 1023 << settings << "mobileLayout" << false << false << true << "miniPlayer" << "miniPlayerTitle" << 64.0;
        QTest::newRow("settings 1024") << 1024 << settings << "desktopScaffold" << false << false << true << "desktopPlayerBar" << "barTitle" << 88.0;
        // The one row with a bottom navigation, and so the one where the bar does not have to keep
        // clear of the window's lower edge itself.
        QTest::newRow("pushed page 599") << 599 << pushed << "mobileLayout" << false << true << false << "miniPlayer" << "miniPlayerTitle" << 64.0;
        QTest::newRow("pushed page 600") << 600 << pushed << "tabletLayout" << true << false << true << "miniPlayer" << "miniPlayerTitle" << 64.0;
        QTest::newRow("pushed page 1023") << 1023 << pushed << "tabletLayout" << true << false << true << "miniPlayer" << "miniPlayerTitle" << 64.0;
        QTest::newRow("pushed page 1024") << 1024 << pushed << "desktopScaffold" << false << false << true << "desktopPlayerBar" << "barTitle" << 88.0;
    }

    void eachWidthChoosesItsFrame()
    {
        QFETCH(int, width);
        QFETCH(QString, location);
        QFETCH(QString, frame);
        QFETCH(bool, rail);
        QFETCH(bool, bottomNav);
        QFETCH(bool, safeBottom);
        QFETCH(QString, barName);
        QFETCH(QString, titleName);
        QFETCH(double, barHeight);
        // Restored before the window opens, because without a track the bar would have no height
        // to measure.
        restoreTrack();
        open(width, location);
        QTRY_VERIFY(window().find(QStringLiteral("playerChrome")));
        QQuickItem* shownFrame = window().find(frame);
        QVERIFY(shownFrame);
        // The lookup with false also finds hidden items, so the other two frames must not exist at
        // all, not merely be invisible.
        for (const char* other : {"mobileLayout", "tabletLayout", "desktopScaffold"}) {
            if (frame != QLatin1String(other))
                QVERIFY2(!window().find(QString::fromLatin1(other), false), other);
        }
        // The pointers are turned into bool, so the checks are about presence: the rail and the
        // navigation appear in exactly the rows that name them.
        QCOMPARE(bool(window().find(QStringLiteral("cvNavRail"))), rail);
        QCOMPARE(bool(window().find(QStringLiteral("cvBottomNav"))), bottomNav);

        // The frame's own player bar shows the restored track, between the page and what lies below.
        QQuickItem* bar = QmlWindow::find(shownFrame, barName);
        QVERIFY(bar);
        // The desktop bar is not asked for safeBottom; the column counts for the mini player
        // alone.
        if (barName == QLatin1String("miniPlayer"))
            QCOMPARE(bar->property("safeBottom").toBool(), safeBottom);
        QTRY_VERIFY(QmlWindow::find(bar, titleName));
        QCOMPARE(QmlWindow::find(bar, titleName)->property("text").toString(), QStringLiteral("آهنگ یک"));
        window().settle();
        QCOMPARE(bar->height(), barHeight);
        const QRectF barRect = sceneRect(bar);
        const QString page = location == QLatin1String("/settings") ? QStringLiteral("settingsScreen") : QStringLiteral("publicUserScreen");
        // Page and bar must meet exactly, with neither a gap nor an overlap.
        QCOMPARE(sceneRect(window().find(page)).bottom(), barRect.top());
        // Below the bar comes either the navigation or the end of the window, whose height is 900
        // in open().
        const qreal below = bottomNav ? sceneRect(window().find(QStringLiteral("cvBottomNav"))).top() : 900;
        QCOMPARE(barRect.bottom(), below);
    }

    void nothingPlayingTakesNoHeight()
    {
        open(480, QStringLiteral("/u/2"));
        QTRY_VERIFY(window().find(QStringLiteral("cvBottomNav")));
        window().settle();
        // Found with false, since the item exists but is hidden; both its visibility and its
        // height are checked, as a hidden item could still hold its space.
        QQuickItem* bar = window().find(QStringLiteral("miniPlayer"), false);
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());
        QCOMPARE(bar->height(), 0.0);
        // With no bar in between, the page reaches down to the navigation.
        QCOMPARE(sceneRect(window().find(QStringLiteral("publicUserScreen"))).bottom(),
                 sceneRect(window().find(QStringLiteral("cvBottomNav"))).top());
    }

    void aLoadingTrackShowsTheSpinnerWhileNextStillWorks()
    {
        open(480, QStringLiteral("/u/2"));
        // Detached, so the test goes on while track 3 is still loading. The playable track 2
        // stands behind it in the queue for the press on next.
        detach(playInTurn(m_fixture->handler, {lightTrack(3, 0, QStringLiteral("بی‌پاسخ")), lightTrack(2, 0, QStringLiteral("دو"))}));
        // The bar is checked before searching inside it, because the lookup gives null until the
        // track has arrived.
        QTRY_VERIFY(miniPlayer() && inMiniPlayer(QStringLiteral("miniPlayerSpinner")));
        QVERIFY(!inMiniPlayer(QStringLiteral("miniPlayerPlayPauseButton")));
        QCOMPARE(inMiniPlayer(QStringLiteral("miniPlayerTitle"))->property("text").toString(), QStringLiteral("بی‌پاسخ"));

        // The spinner neither plays nor opens the player.
        window().click(inMiniPlayer(QStringLiteral("miniPlayerPlayPause")));
        // That something does not happen cannot be waited for, so a short pause gives a tap that
        // wrongly got through time to show its effect.
        QTest::qWait(50);
        QVERIFY(handler().playbackState().value().busy());
        QVERIFY(!handler().playbackState().value().playing);
        QCOMPARE(m_router->location(), QStringLiteral("/u/2"));

        // Next leaves the hanging track without waiting for its load to end; the new title comes
        // first, then playback and the button in place of the spinner.
        window().click(inMiniPlayer(QStringLiteral("miniPlayerNext")));
        QTRY_COMPARE(inMiniPlayer(QStringLiteral("miniPlayerTitle"))->property("text").toString(), QStringLiteral("دو"));
        QTRY_VERIFY(handler().playbackState().value().playing);
        QTRY_VERIFY(inMiniPlayer(QStringLiteral("miniPlayerPlayPauseButton")));
        QVERIFY(!inMiniPlayer(QStringLiteral("miniPlayerSpinner")));
        QCOMPARE(m_router->location(), QStringLiteral("/u/2"));

        // Play and pause follow the playing flag, with the tooltip of what a press does.
        QQuickItem* playPause = inMiniPlayer(QStringLiteral("miniPlayerPlayPauseButton"));
        // The same item is kept through both presses: its icon and tooltip change in place, and
        // each names what the next press does, not the present state.
        QTRY_COMPARE(playPause->property("glyph").toString(), QStringLiteral("pause"));
        QCOMPARE(playPause->property("tooltip").toString(), playerText("pause"));
        // Fixes one text of the table itself, so that an empty answer from the lookup could not
        // match an empty tooltip unnoticed.
        QCOMPARE(playerText("pause"), QStringLiteral("توقف"));
        window().click(playPause);
        QTRY_VERIFY(!handler().playbackState().value().playing);
        QTRY_COMPARE(playPause->property("glyph").toString(), QStringLiteral("play_arrow"));
        QCOMPARE(playPause->property("tooltip").toString(), playerText("play"));
        window().click(playPause);
        QTRY_VERIFY(handler().playbackState().value().playing);
        QCOMPARE(inMiniPlayer(QStringLiteral("miniPlayerNext"))->property("tooltip").toString(), playerText("next"));
    }

    void theThinLineShowsTheProgress_data()
    {
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<qint64>("durationMs");   // -1: unknown
        QTest::addColumn<bool>("indeterminate");
        QTest::addColumn<double>("filled");
        QTest::newRow("no duration") << qint64(0) << qint64(-1) << true << 0.0;
        // A duration of zero counts as known, so the line does not run, and 5000 of 0 has to come
        // out as empty instead of a division by zero.
        QTest::newRow("zero duration") << qint64(5'000) << qint64(0) << false << 0.0;
        QTest::newRow("a quarter") << qint64(30'000) << qint64(120'000) << false << 0.25;
        // 130000 of 120000 would be more than the whole line; the share is held at 1.0.
        QTest::newRow("beyond the end") << qint64(130'000) << qint64(120'000) << false << 1.0;
    }

    void theThinLineShowsTheProgress()
    {
        QFETCH(qint64, positionMs);
        QFETCH(qint64, durationMs);
        QFETCH(bool, indeterminate);
        QFETCH(double, filled);
        // A negative duration in the table becomes an empty optional, which is how the bar is told
        // that the length is unknown.
        PlayerPosition position{milliseconds(positionMs), durationMs < 0 ? std::nullopt : std::optional(milliseconds(durationMs))};
        restoreTrack();
        // Replaces the handler's position with one fixed value, so the fill cannot move while it
        // is measured.
        open(480, QStringLiteral("/u/2"),
             {playerPositionProvider.overrideWith([position](StreamRefHandle<PlayerPosition> ref) { ref->add(position); })});
        QTRY_VERIFY(miniPlayer());
        window().settle();
        QQuickItem* line = inMiniPlayer(QStringLiteral("thinProgressBar"));
        QCOMPARE(line->height(), 2.0);
        QCOMPARE(line->width(), 480.0);
        QCOMPARE(line->property("indeterminate").toBool(), indeterminate);
        QCOMPARE(stripeRunning(line), indeterminate);
        QCOMPARE(bool(QmlWindow::find(line, QStringLiteral("thinProgressStripe"))), indeterminate);
        // The fill stays in place when the line is indeterminate, but hidden, so it is looked up
        // with false and then checked for visibility.
        QQuickItem* fill = QmlWindow::find(line, QStringLiteral("thinProgressFill"), false);
        QCOMPARE(fill->isVisible(), !indeterminate);
        // The line spans the window, so a quarter of 480 gives a fill 120 wide.
        QCOMPARE(fill->width(), 480.0 * filled);
        // Filled from the left in the right-to-left interface.
        QCOMPARE(sceneRect(fill).left(), 0.0);
    }

    void aRestoredTrackRunsTheLineUntilItsDurationIsKnown()
    {
        restoreTrack();
        open(480, QStringLiteral("/u/2"));
        QTRY_VERIFY(miniPlayer());
        QQuickItem* line = inMiniPlayer(QStringLiteral("thinProgressBar"));
        // The saved record carries a duration of 6, yet the line runs: that number is not taken as
        // the length while nothing has been loaded.
        QVERIFY(line->property("indeterminate").toBool());
        QVERIFY(stripeRunning(line));
    }

    void twoTapsWithinTwoSecondsOpenThePlayerOnce()
    {
        restoreTrack();
        open(480, QStringLiteral("/u/2"));
        QTRY_VERIFY(miniPlayer());
        // The first tap is a real click on the title, a part of the bar that is not a button, and
        // it starts the 2 s lock.
        window().click(inMiniPlayer(QStringLiteral("miniPlayerTitle")));
        QCOMPARE(m_router->location(), kPlayer);
        // One millisecond short of the limit, so this tap is swallowed and the stack still holds a
        // single player page.
        m_fixture->clock->advance(milliseconds(1'999));
        tapBar();
        QCOMPARE(playerPages(), 1);
        // Makes it exactly 2000 ms since the first tap. The lock is over at that point, and the
        // swallowed tap at 1999 did not start it again.
        m_fixture->clock->advance(milliseconds(1));
        tapBar();
        QCOMPARE(playerPages(), 2);
        // Opening the player plays nothing by itself.
        QVERIFY(!handler().playbackState().value().playing);
    }

    void theRowRunsLeftToRightInTheRightToLeftInterface()
    {
        restoreTrack();
        open(480, QStringLiteral("/u/2"));
        QTRY_VERIFY(miniPlayer());
        window().settle();
        const QRectF cover = sceneRect(inMiniPlayer(QStringLiteral("miniPlayerCover")));
        const QRectF title = sceneRect(inMiniPlayer(QStringLiteral("miniPlayerTitle")));
        const QRectF singer = sceneRect(inMiniPlayer(QStringLiteral("miniPlayerSinger")));
        const QRectF playPause = sceneRect(inMiniPlayer(QStringLiteral("miniPlayerPlayPause")));
        const QRectF next = sceneRect(inMiniPlayer(QStringLiteral("miniPlayerNext")));
        // With a margin of 12, a cover of 44 and a gap of 12, the title starts at 68.
        QCOMPARE(cover.left(), 12.0);
        QCOMPARE(cover.size(), QSizeF(44, 44));
        QCOMPARE(title.left(), cover.right() + 12);
        QCOMPARE(singer.left(), title.left());
        QVERIFY(singer.top() >= title.bottom());
        QVERIFY(title.right() <= playPause.left());
        // The two buttons touch each other, and the second ends 4 before the window's edge, at
        // 476.
        QCOMPARE(playPause.right(), next.left());
        QCOMPARE(next.right(), 480.0 - 4);
    }

    void anEmptySingerIsLeftOut()
    {
        // The null string stands for a record without a singer; the line must be missing
        // altogether, not present and blank.
        restoreTrack({}, QString());
        open(480, QStringLiteral("/u/2"));
        QTRY_VERIFY(miniPlayer());
        QVERIFY(inMiniPlayer(QStringLiteral("miniPlayerTitle")));
        QVERIFY(!inMiniPlayer(QStringLiteral("miniPlayerSinger")));
    }

    void theBarTakesTheCoversColours_data()
    {
        QTest::addColumn<bool>("withCover");
        QTest::newRow("a cover") << true;
        QTest::newRow("no cover") << false;
    }

    void theBarTakesTheCoversColours()
    {
        QFETCH(bool, withCover);
        // The cover is served by the fixture's own service, so its colours can be worked out
        // without any outside address.
        const QString cover = withCover ? m_fixture->service->siteUrl() + QStringLiteral("/media/art/mini-player.png") : QString();
        restoreTrack(cover);
        open(480, QStringLiteral("/u/2"));
        QTRY_VERIFY(miniPlayer());
        const CvPalette palette = CvThemeContext::instance().palette();
        QColor background = palette.panel;
        QColor title = palette.text;
        QColor singer = palette.textMuted;
        if (withCover) {
            // The expected base colour comes from the same palette the application uses. Awaiting
            // it here also means the cover has been read before the bar is compared.
            const std::optional<CvCoverColors> colours = await(CoverPalette::instance().of(cover));
            QVERIFY(colours);
            background = colours->base;
            title = QColor(Qt::white);
            singer = QColor::fromRgbF(1, 1, 1, 0.7);
        }
        // Compared as packed 8-bit values, since QColor's own equality also looks at how a colour
        // is stored.
        const auto colourOf = [this](const QString& name) { return inMiniPlayer(name)->property("color").value<QColor>().rgba(); };
        // The background is waited for, because the cover's colours can reach the bar after it is
        // first shown; texts and icon are then expected to have changed together with it.
        QTRY_COMPARE(colourOf(QStringLiteral("miniPlayer")), background.rgba());
        QCOMPARE(colourOf(QStringLiteral("miniPlayerTitle")), title.rgba());
        QCOMPARE(colourOf(QStringLiteral("miniPlayerSinger")), singer.rgba());
        QCOMPARE(colourOf(QStringLiteral("miniPlayerNext")), title.rgba());
    }
};

LIRAFON_TEST_MAIN(TestMiniPlayer)
#include "tst_mini_player.moc"
