// The play actions called from QML over the real handler on libmpv (no sound device), in a window
// whose root navigator sits inside the playback gate listener, as the root view has it: the 2 s
// lock of the player route on a clock the test moves, the replacing open, a list with nothing to
// play, the sign-in sheet of a track refused to a guest (the service's message or the built-in
// one) that leads to sign-in, other refusals and playback errors as snackbars. The sign-in sheet and the lyric
// sheet are drawn at three widths for a person to look at.
#include "../qml_window.h"
#include "../../services/audio/handler_fixture.h"
#include "picture.h"

#include "player_state/player_providers.h"
#include "core/state/record_list_model.h"
#include "widgets/player/play_actions.h"
#include "widgets/snack_bar.h"

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;

namespace {

// Tests reach these root functions by name through QMetaObject::invokeMethod, so a renamed
// function or a changed parameter fails at run time, not at compile time. Untyped parameters take
// a QVariant, while playAlone declares its type and takes a TrackLight. The snackbar host is
// declared after the gate listener and so is drawn above the pages.
constexpr char kWindowQml[] = R"(
import QtQuick
import Lirafon
import Lirafon.Core
import Lirafon.Data
import Lirafon.PlayerState
import Lirafon.Providers
import Lirafon.Widgets
import Lirafon.Shell
import Lirafon.Auth
import Lirafon.Onboarding
import Lirafon.Splash
Item {
    id: root
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    PlaybackGateListener {
        anchors.fill: parent
        RootNavigator { anchors.fill: parent }
    }
    CvSnackBarHost { anchors.fill: parent }

    function playTrack(postId, tracks, index) { PlayActions.playTrack(postId, tracks, index) }
    function playAll(tracks, startAt) { PlayActions.playAll(tracks, startAt) }
    function playAlone(track: trackLight) { PlayActions.playTracks([track], 0) }
    function replaceWithPlayer() { PlayActions.replaceWithPlayer() }
    function showLyric(lyric, title) { PlayerSheets.showLyricSheet(root, lyric, title) }
}
)";

const QString kPlayer = QStringLiteral("/player");

// Counts by walking the visual tree depth first. A hidden item ends the walk for its whole
// subtree, and a null item counts 0. A match does not stop the descent, so an item of the same
// name nested in another counts again.
int countShown(QQuickItem* item, const QString& name)
{
    if (!item || !item->isVisible())
        return 0;
    // The comparison gives 0 or 1 for the item itself; the loop then adds what its children
    // return.
    int count = item->objectName() == name;
    for (QQuickItem* child : item->childItems())
        count += countShown(child, name);
    return count;
}

} // namespace

class TestPlayActions : public QObject {
    Q_OBJECT

private:
    // Made once and kept for all tests, whereas the services, window and router below are built
    // anew by open() and released by cleanup().
    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;
    std::shared_ptr<Router> m_router;
    // The address that the served tracks share as their stream. The tests therefore tell the
    // tracks apart by title, not by sound.
    QString m_stream;

    QmlWindow& window() { return *m_window; }
    OrvelAudioHandler& handler() { return *m_fixture->handler; }

    // Must run before window(), model() or playTrack() is used, since it creates what they
    // dereference. A QVERIFY that fails in here returns from this helper alone; the test that
    // called it goes on to its next line.
    void open(int width = 800)
    {
        m_services = startClientServices();
        // Put in before the overrides are collected, so that QML plays on the same handler that
        // handler() returns to the tests.
        m_services->audioHandler = m_fixture->handler;
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        // The container gets the fixture's own clock, so m_fixture->clock->advance() moves the
        // time by which the player lock is measured and no test has to sleep for two seconds.
        overrides.push_back(clockProvider.overrideWithValue(std::shared_ptr<Clock>(m_fixture->clock)));
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        m_router = window().container().read(routerProvider);
        // The start page is set before the window is shown. The tests rely on /reels being the one
        // page below whatever they open.
        m_router->go(QStringLiteral("/reels"));
        QVERIFY(window().show(kWindowQml, QSize(width, 900)));
    }

    // A model of the tracks, as a list on a page holds them.
    RecordListModel<TrackLight>* model(const QList<TrackLight>& tracks)
    {
        // The model is a child of the QML root and is deleted with the window, so callers do not
        // free it. Each call makes another one.
        auto* made = new RecordListModel<TrackLight>(window().root());
        made->setRecords(tracks);
        return made;
    }

    // The index is the track's number within its post, not its place in the list: playTrack(2,
    // tracks, 0) starts the second entry of a list that holds tracks 1/0 and 2/0.
    void playTrack(qint64 postId, const QList<TrackLight>& tracks, int index)
    {
        // The id goes over as a double, the number type of JavaScript, and the model as a plain
        // QObject pointer, because the QML function takes untyped arguments.
        QVERIFY(QMetaObject::invokeMethod(window().root(), "playTrack", Q_ARG(QVariant, double(postId)),
                                          Q_ARG(QVariant, QVariant::fromValue<QObject*>(model(tracks))),
                                          Q_ARG(QVariant, index)));
    }

    int playerPages() const
    {
        // Looks through the whole stack, not just the top page, so a second player pushed over the
        // first shows up as 2.
        int count = 0;
        for (const RouterPage& page : m_router->stack())
            count += page.location == kPlayer;
        return count;
    }

    // The first shown item of that name, popups included.
    QQuickItem* findShown(const QString& name) { return QmlWindow::find(window().view().contentItem(), name); }

    // The text of the first shown item of that name, "" while there is none.
    QString shownText(const QString& name)
    {
        // An item that is absent and one whose text is empty both give "", so a comparison with ""
        // cannot tell them apart.
        QQuickItem* item = findShown(name);
        return item ? item->property("text").toString() : QString();
    }
    QString sheetMessage() { return shownText(QStringLiteral("playbackSheetMessage")); }

    // Both tracks of post 9 have a stream, so the guest_gate alone is what refuses them. Track 0
    // carries a message of its own; track 1 has an empty one, for which the sheet must fall back
    // to the built-in text.
    void serveGatedTracks()
    {
        QJsonObject gated = serviceTrack(9, 0, QStringLiteral("قفل"), QJsonObject{{"low", m_stream}});
        gated.insert("guest_gate", QJsonObject{{"reason", "login_required"}, {"action", "login"},
                                               {"message", QStringLiteral("پیام سرویس برای مهمان")}});
        QJsonObject silent = serviceTrack(9, 1, QStringLiteral("قفل بی‌پیام"), QJsonObject{{"low", m_stream}});
        silent.insert("guest_gate", QJsonObject{{"reason", "login_required"}, {"action", "login"}, {"message", ""}});
        m_fixture->serveTracks({gated, silent});
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        m_stream = m_fixture->stream(QStringLiteral("tone.wav"), sine(6, 440, 0.3, {8000, 1}));
    }

    // Runs before each test. Tests that need other tracks serve them after this and before they
    // start to play.
    void init()
    {
        m_fixture->reset();
        m_fixture->serveTracks({serviceTrack(1, 0, QStringLiteral("یک"), QJsonObject{{"low", m_stream}}, 6),
                                serviceTrack(2, 0, QStringLiteral("دو"), QJsonObject{{"low", m_stream}}, 6)});
    }

    // QtTest calls this after a failed test too. The window goes first because its QML still uses
    // the container and the services behind it; the router pointer held here is dropped last.
    void cleanup()
    {
        m_window.reset();
        m_services.reset();
        m_router.reset();
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void twoTapsWithinTwoSecondsPushOnePlayer()
    {
        open();
        const QList<TrackLight> tracks{lightTrack(1, 0, QStringLiteral("یک")), lightTrack(2, 0, QStringLiteral("دو"))};
        // The player page is there as soon as the call returns, so the location is compared at
        // once. The track comes from the service and the handler later, hence the waiting
        // comparison for its title.
        playTrack(1, tracks, 0);
        QCOMPARE(m_router->location(), kPlayer);
        QVERIFY(PlayActions::playerOpen(window().container()));
        QTRY_COMPARE(handler().trackStream().value().value_or(Track()).title, QStringLiteral("یک"));

        // 1999 ms after the open the lock still holds: this tap must not add a page, though it
        // does change what plays.
        m_fixture->clock->advance(milliseconds(1'999));
        playTrack(2, tracks, 0);
        QCOMPARE(playerPages(), 1);
        // The second tap's track still reaches the handler.
        QTRY_COMPARE(handler().trackStream().value().value_or(Track()).title, QStringLiteral("دو"));
        // The whole list becomes the queue, not just the tapped track.
        QCOMPARE(handler().playQueue().size(), 2);

        // Two seconds after the open, with the player still open, a tap opens another.
        m_fixture->clock->advance(milliseconds(1));
        // The clock now stands at 1999 + 1 = 2000 ms after the first open. The lock is measured
        // from that open: had the blocked tap at 1999 ms restarted it, just 1 ms would have passed
        // and no second page would appear.
        playTrack(1, tracks, 0);
        QCOMPARE(playerPages(), 2);
        QTRY_COMPARE(handler().trackStream().value().value_or(Track()).title, QStringLiteral("یک"));
    }

    void closingThePlayerClearsTheFlag()
    {
        open();
        playTrack(1, {lightTrack(1, 0)}, 0);
        QVERIFY(PlayActions::playerOpen(window().container()));
        // The failure count noted at the open equals the handler's present one, as nothing has
        // failed since.
        QCOMPARE(PlayActions::failuresAtOpen(window().container()), handler().failureCountStream().value());
        m_router->pop();
        QCOMPARE(m_router->location(), QStringLiteral("/reels"));
        QVERIFY(!PlayActions::playerOpen(window().container()));
        // Without the lock a tap at once opens the player again.
        playTrack(1, {lightTrack(1, 0)}, 0);
        // The clock has not moved since the first open. The popped page is gone, so a blocked tap
        // would give 0 here and a leftover page 2.
        QCOMPARE(playerPages(), 1);
    }

    void replaceWithPlayer_data()
    {
        QTest::addColumn<bool>("canGoBack");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("a page above another") << true << QStringList{QStringLiteral("/reels"), kPlayer};
        QTest::newRow("the only page") << false << QStringList{kPlayer};
    }

    // With /faq pushed the stack goes from /reels, /faq to /reels, /player; without it, the single
    // /reels is itself swapped for /player.
    void replaceWithPlayer()
    {
        QFETCH(bool, canGoBack);
        QFETCH(QStringList, stack);
        open();
        if (canGoBack)
            m_router->push(QStringLiteral("/faq"));
        QVERIFY(QMetaObject::invokeMethod(window().root(), "replaceWithPlayer"));
        QStringList locations;
        for (const RouterPage& page : m_router->stack())
            locations.append(page.location);
        QCOMPARE(locations, stack);
        // Checked before the event loop runs again, so the flag has to be set within the call
        // itself.
        QVERIFY(PlayActions::playerOpen(window().container()));
        // A replacing open counts only until the next turn; the pushed player until it is closed.
        QTest::qWait(20);
        // canGoBack doubles as the expected flag: true for the player that stands over /reels,
        // false for the one that is the only page.
        QCOMPARE(PlayActions::playerOpen(window().container()), canGoBack);
    }

    void aListWithNothingPlayableSaysSo()
    {
        open();
        // The snackbar object is one instance shared by all tests, so the spy is attached after
        // open() and counts just what this test causes.
        QSignalSpy shown(&CvSnackBar::instance(), &CvSnackBar::shown);
        const QList<TrackLight> tracks{lightTrack(1, 0, {}, false), lightTrack(2, 0, {}, false)};
        QVERIFY(QMetaObject::invokeMethod(window().root(), "playAll", Q_ARG(QVariant, QVariant::fromValue<QObject*>(model(tracks))),
                                          Q_ARG(QVariant, 0)));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first().toString(), QString::fromUtf8(play_texts::kNothingPlayable));
        // The signal comes with the call, but the host draws the text later, so this one waits.
        QTRY_COMPARE(shownText(QStringLiteral("cvSnackBarText")), QString::fromUtf8(play_texts::kNothingPlayable));
        QCOMPARE(m_router->location(), QStringLiteral("/reels"));
        QVERIFY(handler().playQueue().size() == 0);
    }

    void playAllPlaysFromTheStart()
    {
        open();
        // The track at index 0 is marked not playable and the start is index 1, so the second
        // title is the one to expect.
        const QList<TrackLight> tracks{lightTrack(1, 0, QStringLiteral("یک"), false), lightTrack(2, 0, QStringLiteral("دو"))};
        QVERIFY(QMetaObject::invokeMethod(window().root(), "playAll", Q_ARG(QVariant, QVariant::fromValue<QObject*>(model(tracks))),
                                          Q_ARG(QVariant, 1)));
        QCOMPARE(m_router->location(), kPlayer);
        QTRY_COMPARE(handler().trackStream().value().value_or(Track()).title, QStringLiteral("دو"));
    }

    // A track in hand, as a search's top result is, goes from QML as an array of one.
    void aTrackAloneBecomesTheQueue()
    {
        open();
        // The parameter is typed in QML, so the value is passed as that type and not wrapped in a
        // QVariant.
        QVERIFY(QMetaObject::invokeMethod(window().root(), "playAlone",
                                          Q_ARG(lirafon::TrackLight, lightTrack(2, 0, QStringLiteral("دو")))));
        QCOMPARE(m_router->location(), kPlayer);
        QTRY_COMPARE(handler().trackStream().value().value_or(Track()).title, QStringLiteral("دو"));
        QCOMPARE(handler().playQueue().size(), 1);
    }

    void aGuestsGatedTrackShowsTheSignInSheet_data()
    {
        // trackIndex picks one of the two tracks that serveGatedTracks() offers: 0 has the
        // service's message, 1 has none.
        QTest::addColumn<int>("trackIndex");
        QTest::addColumn<QString>("message");
        QTest::newRow("the service's message") << 0 << QStringLiteral("پیام سرویس برای مهمان");
        QTest::newRow("the built-in message") << 1 << QString::fromUtf8(play_texts::kSignInMessage);
    }

    void aGuestsGatedTrackShowsTheSignInSheet()
    {
        QFETCH(int, trackIndex);
        QFETCH(QString, message);
        serveGatedTracks();
        open();
        // The list holds one track, yet the index is 1 in the second row, because it names the
        // track within post 9.
        playTrack(9, {lightTrack(9, trackIndex)}, trackIndex);
        QTRY_COMPARE(sheetMessage(), message);
        QCOMPARE(shownText(QStringLiteral("playbackSheetTitle")), QString::fromUtf8(play_texts::kSignInTitle));
        QCOMPARE(findShown(QStringLiteral("playbackSheetAction"))->property("label").toString(),
                 QString::fromUtf8(play_texts::kSignInAction));

        window().click(findShown(QStringLiteral("playbackSheetAction")));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/auth"));
        QTRY_VERIFY(!findShown(QStringLiteral("playbackSheetTitle")));

        // The same refusal again shows the sheet again.
        m_router->go(QStringLiteral("/reels"));
        // Moves past the 2 s lock of the first open, so that the new tap is handled as a fresh
        // one.
        m_fixture->clock->advance(milliseconds(2'000));
        playTrack(9, {lightTrack(9, trackIndex)}, trackIndex);
        QTRY_COMPARE(sheetMessage(), message);
        window().click(findShown(QStringLiteral("playbackSheetLater")));
        QTRY_VERIFY(!findShown(QStringLiteral("playbackSheetTitle")));
        // The refused start counts as a failed one: the player the actions opened has closed itself.
        QTRY_COMPARE(m_router->location(), QStringLiteral("/reels"));
    }

    void aGateFromElsewhereShowsTheSheetOnce()
    {
        open();
        Gate gate{QStringLiteral("login_required"), QStringLiteral("login"), QStringLiteral("برای این کار وارد شوید.")};
        PlayActions::handleGate(window().container(), gate);
        QTRY_COMPARE(sheetMessage(), gate.message);
        // One gate must not open two sheets on top of each other; findShown() would stop at the
        // first and miss the second.
        QCOMPARE(countShown(window().view().contentItem(), QStringLiteral("playbackSheetTitle")), 1);
        // A gate that does not ask for sign-in says why in a snackbar, without the sheet.
        window().click(findShown(QStringLiteral("playbackSheetLater")));
        QTRY_VERIFY(!findShown(QStringLiteral("playbackSheetTitle")));
        QSignalSpy shown(&CvSnackBar::instance(), &CvSnackBar::shown);
        PlayActions::handleGate(window().container(), Gate{QStringLiteral("premium"), QStringLiteral("upgrade"), QStringLiteral("x")});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.last().first().toString(), QStringLiteral("x"));
        QVERIFY(!findShown(QStringLiteral("playbackSheetTitle")));
    }

    void aRefusedTrackSaysWhyAndTheNextPlays()
    {
        // Three cases in one queue: a refusal with a message, a refusal without a gate, which gets
        // the built-in text, and a track that plays. The list entries themselves carry no refusal,
        // so it comes from the service's answer.
        QJsonObject told = serviceTrack(8, 0, QStringLiteral("ویژه"), QJsonObject());
        told.insert("playable", false);
        told.insert("gate", QJsonObject{{"reason", "premium"}, {"action", "subscribe"}, {"message", QStringLiteral("ویژهٔ مشترکان")}});
        QJsonObject untold = serviceTrack(8, 1, QStringLiteral("بسته"), QJsonObject());
        untold.insert("playable", false);
        m_fixture->serveTracks({told, untold, serviceTrack(8, 2, QStringLiteral("باز"), QJsonObject{{"low", m_stream}})});
        open();
        QSignalSpy shown(&CvSnackBar::instance(), &CvSnackBar::shown);
        playTrack(8, {lightTrack(8, 0), lightTrack(8, 1), lightTrack(8, 2)}, 0);
        QTRY_COMPARE(handler().trackStream().value().value_or(Track()).title, QStringLiteral("باز"));
        // By the time the third track plays, the two before it have been tried and reported, in
        // queue order.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].first().toString(), QStringLiteral("ویژهٔ مشترکان"));
        QCOMPARE(shown[1].first().toString(), QString::fromUtf8(play_texts::kTrackRefused));
        // The start played: the player stays open.
        QCOMPARE(m_router->location(), kPlayer);
    }

    void playbackErrorsShowAsSnackbars()
    {
        // What was published before the listener attached is not shown.
        handler().errorStream().add(QStringLiteral("قدیمی"));
        open();
        QSignalSpy shown(&CvSnackBar::instance(), &CvSnackBar::shown);
        // Turns the event loop for a moment, so that an old message delivered late would be caught
        // by the count of 0.
        QTest::qWait(20);
        QCOMPARE(shown.size(), 0);

        // A start that fails on the service call shows the service's message.
        playTrack(404, {lightTrack(404, 0)}, 0);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.last().first().toString(), QStringLiteral("آهنگ پیدا نشد."));

        // The same text twice shows twice; none and "" show nothing.
        handler().errorStream().add(QStringLiteral("خطای پخش"));
        handler().errorStream().add(QStringLiteral("خطای پخش"));
        handler().errorStream().add(QString());
        handler().errorStream().add(std::nullopt);
        // One message from the failed start and two equal texts make 3; the empty string and the
        // empty optional add nothing. No wait is needed, as the listener reacts within add().
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.last().first().toString(), QStringLiteral("خطای پخش"));
    }

    void drawsTheSheets_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1440;
    }

    void drawsTheSheets()
    {
        QFETCH(int, width);
        open(width);
        PlayActions::handleGate(window().container(), Gate{QStringLiteral("login_required"), QStringLiteral("login"), {}});
        QTRY_VERIFY(findShown(QStringLiteral("playbackSheetTitle")));
        // Gives the sheet time to come to rest before the picture is taken.
        QTest::qWait(400);
        QImage picture = window().view().grabWindow();
        // A blank or flat window has few colours, so more than 20 is taken as a sign that
        // something was drawn. How it looks is left to the person who opens the picture.
        QVERIFY2(distinctColours(picture) > 20, "the sign-in sheet is not drawn");
        // The width is part of the name, so the three rows do not overwrite each other's pictures
        // beside the test program.
        QVERIFY(picture.save(QStringLiteral("%1/sign_in_sheet_%2.png").arg(QCoreApplication::applicationDirPath()).arg(width)));
        window().click(findShown(QStringLiteral("playbackSheetLater")));
        QTRY_VERIFY(!findShown(QStringLiteral("playbackSheetTitle")));

        QVERIFY(QMetaObject::invokeMethod(window().root(), "showLyric", Q_ARG(QVariant, QStringLiteral("خط اول\nخط دوم\nخط سوم")),
                                          Q_ARG(QVariant, QStringLiteral("باران"))));
        QTRY_COMPARE(shownText(QStringLiteral("lyricSheetTitle")), QStringLiteral("باران"));
        QCOMPARE(shownText(QStringLiteral("syncedLyricsPlainText")), QStringLiteral("خط اول\nخط دوم\nخط سوم"));
        QTest::qWait(400);
        picture = window().view().grabWindow();
        QVERIFY(picture.save(QStringLiteral("%1/lyric_sheet_%2.png").arg(QCoreApplication::applicationDirPath()).arg(width)));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp, so its
// generated code has to be compiled here.
LIRAFON_TEST_MAIN(TestPlayActions)
#include "tst_play_actions.moc"
