// The desktop frame in a real window: every key binding with real key events, the search field
// that Ctrl+F focuses and that sends a search, the back and forward buttons, Escape with a sheet
// open, and the sidebar's links and the user's playlists with their covers.
#include "../qml_window.h"
#include "test_environment.h"

#include "core/config/env.h"
#include "core/config/product.h"
#include "providers/auth_controller.h"
#include "core/router/router.h"
#include "providers/side_panel.h"
#include "player_state/shortcut_player.h"
#include "data/models/user_playlist.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// A player that remembers what the keys asked of it. The audio handler comes with playback; the
// shortcuts reach it through the same interface.
class RecordingPlayer : public ShortcutPlayer {
public:
    // What the shortcuts read back is whatever the test put into the fields below, so a test sets
    // its starting state by assigning them, after open() has made the player and before it sends a
    // key.
    std::optional<bool> playing() const override { return playingState; }
    std::optional<Position> position() const override { return current; }
    void play() override { calls.append(QStringLiteral("play")); }
    void pause() override { calls.append(QStringLiteral("pause")); }
    // A seek is only noted and never moves `current`, so several seeks in one test all count from
    // the same position.
    void seek(qint64 positionMs) override { seeks.append(positionMs); }
    double volume() const override { return userVolume; }
    // Unlike play() and seek(), this changes what volume() answers next, so a second M sees the
    // result of the first.
    void setVolume(double volume) override { userVolume = volume; }

    // Empty stands for a player that has not reported any state yet, which is different from
    // paused (false).
    std::optional<bool> playingState;
    // Empty means no position is known. The duration inside a Position is optional as well, for a
    // track whose end is unknown.
    std::optional<Position> current;
    double userVolume = 1.0;
    QStringList calls;
    QList<qint64> seeks;
};

// Sends the press that a held key produces: the last argument marks it as an auto-repeat, and no
// release follows. sendEvent delivers it before returning, so the caller can check the result at
// once.
void pressRepeated(QWindow* window, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QGuiApplication::sendEvent(window, &press);
}

} // namespace

// One fake service process serves the whole class, while the client services, window, router and
// player are made anew for each test. Each test calls open() itself instead of an init() slot
// doing it, because some need another start location or must set up the service before the client
// starts. Keys go in through the window; results are read from the recording player, the router,
// the providers and the named items.
class TestDesktopFrame : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;
    std::shared_ptr<Router> m_router;
    std::shared_ptr<RecordingPlayer> m_player;

    QmlWindow& window() { return *m_window; }

    // Builds the client around a fresh player and shows it at the location. The overrides have to
    // be complete before the window is made, since its provider container takes them over. The
    // router is sent to the location before show(), so the first page on screen is already the
    // wanted one.
    void open(const QString& location = QStringLiteral("/home"))
    {
        m_player = std::make_shared<RecordingPlayer>();
        m_services = startClientServices();
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        // The provider and m_player share one object, so what a test sets on m_player is what the
        // shortcuts see.
        overrides.push_back(shortcutPlayerProvider.overrideWithValue(m_player));
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        m_router = m_window->container().read(routerProvider);
        m_router->go(location);
        QVERIFY(m_window->show(kRootNavigatorQml, QSize(1440, 900)));
        // Qt Quick delivers key events to the item with active focus, so no test may send a key
        // before there is one.
        QTRY_VERIFY(window().view().activeFocusItem());
    }

    // Puts a user straight into the auth state, without a session at the service, which is enough
    // for tests that only look at the signed-in layout. theSidebarListsTheUsersPlaylists needs the
    // user's data and therefore saves a session first. Waiting for the account tile means the
    // frame has been redrawn for the user when this returns.
    void signInAs(const QString& name)
    {
        AppUser user;
        user.id = 7;
        user.displayName = name;
        window().container().read(authProvider.notifier())->setUser(user);
        QTRY_VERIFY(window().find(QStringLiteral("accountTile")));
    }

    // Looked up on each call and not kept, because a pushed page brings a frame with its own field
    // of the same name, and the answer changes with it.
    QQuickItem* searchField() { return window().find(QStringLiteral("topSearchField")); }
    SidePanel sidePanel() { return window().container().read(sidePanelProvider); }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }

    // Tears down from the outside in: the router reference first, then the window with the
    // container it came from, then the services whose overrides that container used, and the
    // player last.
    void cleanup()
    {
        m_router.reset();
        m_window.reset();
        m_services.reset();
        m_player.reset();
        // With the arrow this is the process's own reset(), not the pointer's: the process keeps
        // running, and a fixture set by one test does not carry over to the next.
        m_service->reset();
    }

    void spacePlaysOrPauses_data()
    {
        QTest::addColumn<int>("state");   // -1: no state yet, 0: paused, 1: playing
        QTest::addColumn<QString>("call");
        QTest::newRow("no state yet") << -1 << "play";
        QTest::newRow("paused") << 0 << "play";
        QTest::newRow("playing") << 1 << "pause";
    }

    void spacePlaysOrPauses()
    {
        QFETCH(int, state);
        QFETCH(QString, call);
        open();
        // State -1 skips this line and leaves playingState empty; 0 gives false and 1 gives true.
        if (state >= 0)
            m_player->playingState = state == 1;
        window().key(Qt::Key_Space);
        // Comparing the whole list also catches a key handled twice, which would record two calls.
        QCOMPARE(m_player->calls, QStringList{call});
    }

    // Each key here has a binding when pressed alone. With the wrong modifier it must leave no
    // trace: a mute, for instance, would have taken the volume from its initial 1.0 to 0.
    void spaceWithAnotherModifierDoesNothing()
    {
        open();
        window().key(Qt::Key_Space, Qt::ShiftModifier);
        window().key(Qt::Key_Space, Qt::ControlModifier);
        window().key(Qt::Key_M, Qt::ShiftModifier);
        window().key(Qt::Key_Right, Qt::AltModifier);
        QVERIFY(m_player->calls.isEmpty());
        QVERIFY(m_player->seeks.isEmpty());
        QCOMPARE(m_player->userVolume, 1.0);
    }

    // The target is the position plus or minus 10000 ms, kept between 0 and the duration: 4000 -
    // 10000 = -6000 becomes 0, and 195000 + 10000 = 205000 becomes 200000. With no known duration
    // there is no upper limit, so 205000 stands.
    void arrowsSeekTenSecondsWithinTheTrack_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");   // -1: unknown
        QTest::addColumn<qint64>("target");
        QTest::newRow("back from 4 s") << int(Qt::Key_Left) << 4000LL << 200000LL << 0LL;
        QTest::newRow("back from 1 min") << int(Qt::Key_Left) << 60000LL << 200000LL << 50000LL;
        QTest::newRow("ahead 5 s before the end") << int(Qt::Key_Right) << 195000LL << 200000LL << 200000LL;
        QTest::newRow("ahead without a known end") << int(Qt::Key_Right) << 195000LL << -1LL << 205000LL;
    }

    void arrowsSeekTenSecondsWithinTheTrack()
    {
        QFETCH(int, key);
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(qint64, target);
        open();
        // The -1 of the data table is turned into an empty duration here; the player never sees a
        // negative one.
        m_player->current = ShortcutPlayer::Position{position, duration < 0 ? std::nullopt : std::optional(duration)};
        window().key(Qt::Key(key));
        QCOMPARE(m_player->seeks, QList<qint64>{target});
    }

    // `current` stays empty, so both keys count from 0: right gives 10000, and left gives -10000,
    // which is held at 0. The left seek does not start from 10000, since the recorder does not
    // move.
    void anArrowWithoutAPositionSeeksFromTheStart()
    {
        open();
        window().key(Qt::Key_Right);
        window().key(Qt::Key_Left);
        QCOMPARE(m_player->seeks, (QList<qint64>{10000, 0}));
    }

    // One real press and two repeats must give three seeks. Only their number is checked: the
    // recorder's position stays at 30000, so the targets would not show progress anyway.
    void holdingAnArrowSeeksAgainOnEveryRepeat()
    {
        open();
        m_player->current = ShortcutPlayer::Position{30000, 200000};
        window().key(Qt::Key_Right);
        pressRepeated(&window().view(), Qt::Key_Right);
        pressRepeated(&window().view(), Qt::Key_Right);
        QCOMPARE(m_player->seeks.size(), 3);
    }

    // After the first M the player itself holds only 0.0, so the 0.6 that comes back must have
    // been remembered outside it.
    void mMutesAndRestores()
    {
        open();
        m_player->userVolume = 0.6;
        window().key(Qt::Key_M);
        QCOMPARE(m_player->userVolume, 0.0);
        window().key(Qt::Key_M);
        QCOMPARE(m_player->userVolume, 0.6);
    }

    // Here the volume was already 0 before any M, so there is no earlier volume to restore and the
    // key falls back to 1.0.
    void mAtVolumeZeroInANewFrameGoesToFull()
    {
        open();
        m_player->userVolume = 0.0;
        window().key(Qt::Key_M);
        QCOMPARE(m_player->userVolume, 1.0);
    }

    void ctrlLTogglesTheLyricsPanel()
    {
        open();
        QCOMPARE(sidePanel(), SidePanel::none);
        window().key(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(sidePanel(), SidePanel::lyric);
        window().key(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(sidePanel(), SidePanel::none);
        // With the queue open, Ctrl+L must switch to the lyrics in one press instead of closing
        // the panel, which a plain open-or-close toggle would do.
        window().container().read(sidePanelProvider.notifier())->toggle(SidePanel::queue);
        window().key(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(sidePanel(), SidePanel::lyric);
    }

    void ctrlFFocusesTheSearchFieldWhereThePlaybackKeysAreTyping()
    {
        open();
        QVERIFY(!searchField()->hasActiveFocus());
        window().key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(searchField()->hasActiveFocus());

        // 0.5 differs from both 0.0 and 1.0, so a mute as well as a jump to full volume would
        // show. The known position likewise gives the arrows something to seek from.
        m_player->userVolume = 0.5;
        m_player->current = ShortcutPlayer::Position{30000, 200000};
        // Both characters are playback keys, M and Space; in the field they have to arrive as
        // text.
        window().type(QStringLiteral("m "));
        window().key(Qt::Key_Left);
        window().key(Qt::Key_Right);
        QCOMPARE(searchField()->property("text").toString(), QStringLiteral("m "));
        QVERIFY(m_player->calls.isEmpty());
        QVERIFY(m_player->seeks.isEmpty());
        QCOMPARE(m_player->userVolume, 0.5);

        // The bindings with Ctrl still work while typing.
        window().key(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(sidePanel(), SidePanel::lyric);
    }

    // While a page is pushed there are two frames, each with a search field. The shell's field
    // stays alive underneath, so its pointer can be compared with the newer field and used again
    // after the pop.
    void ctrlFFocusesTheNewestSearchField()
    {
        open();
        QQuickItem* shellField = searchField();
        m_router->push(QStringLiteral("/post/5"));
        QTRY_VERIFY(searchField() && searchField() != shellField);
        window().key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(searchField()->hasActiveFocus());
        QVERIFY(!shellField->hasActiveFocus());
        // The pushed page's frame goes, and with it its field.
        m_router->pop();
        // The pushed frame may take a moment to go; Ctrl+F is sent only once the lookup finds the
        // shell's field again.
        QTRY_COMPARE(searchField(), shellField);
        window().key(Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(shellField->hasActiveFocus());
    }

    void aSearchFromAPushedPageShowsTheSearchSection()
    {
        open(QStringLiteral("/post/9"));
        window().key(Qt::Key_F, Qt::ControlModifier);
        window().type(QStringLiteral("pop"));
        window().key(Qt::Key_Return);
        QCOMPARE(m_router->location(), QStringLiteral("/search?q=pop"));
        QTRY_VERIFY(window().find(QStringLiteral("appShell")));
        // The search takes the place of the page it was sent from. If it were stacked on top,
        // there would still be something to pop.
        QVERIFY(!m_router->canPop());
    }

    void theKeysWorkInAPushedPagesFrame()
    {
        open();
        m_router->push(QStringLiteral("/artist/3"));
        QTRY_VERIFY(window().find(QStringLiteral("playerChrome")));
        // The push brings a new frame, so the wait for a focused item that open() did has to be
        // repeated before a key is sent.
        QTRY_VERIFY(window().view().activeFocusItem());
        window().key(Qt::Key_Space);
        QCOMPARE(m_player->calls, QStringList{QStringLiteral("play")});
    }

    // The words are trimmed and then percent-encoded as UTF-8. The & must become %26, or it would
    // end the q parameter and "a b&c" would search for "a b" only. Blank input trims to nothing
    // and sends no search.
    void submittingASearchGoesToTheSearchSection_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("location");
        QTest::newRow("words") << "a b&c" << "/search?q=a%20b%26c";
        QTest::newRow("trimmed") << "  pop  " << "/search?q=pop";
        QTest::newRow("persian") << QStringLiteral("شجریان") << "/search?q=%D8%B4%D8%AC%D8%B1%DB%8C%D8%A7%D9%86";
        QTest::newRow("blank") << "  " << "/explore";
    }

    void submittingASearchGoesToTheSearchSection()
    {
        QFETCH(QString, typed);
        QFETCH(QString, location);
        // The start is a page that no search leads to, so the blank row can tell "stayed here"
        // from "went somewhere".
        open(QStringLiteral("/explore"));
        window().key(Qt::Key_F, Qt::ControlModifier);
        window().type(typed);
        window().key(Qt::Key_Return);
        QCOMPARE(m_router->location(), location);
        // The field keeps what was typed.
        QCOMPARE(searchField()->property("text").toString(), typed);
    }

    // Walks one step out, back and forward again, checking at each end that only the button with
    // somewhere to go is enabled. After each move the buttons are looked up afresh instead of
    // reusing `back`, so the check is on those of the frame now shown.
    void backAndForwardFollowTheHistory()
    {
        open();
        QQuickItem* back = window().find(QStringLiteral("historyBack"));
        // The location given to open() is the only entry so far, so there is nothing to go back
        // to.
        QVERIFY(!back->property("enabledAction").toBool());
        window().click(QStringLiteral("sidebarLink_singers"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/taxonomy/singer"));

        window().click(QStringLiteral("historyBack"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/home"));
        QQuickItem* forward = window().find(QStringLiteral("historyForward"));
        QTRY_VERIFY(forward->property("enabledAction").toBool());
        QVERIFY(!window().find(QStringLiteral("historyBack"))->property("enabledAction").toBool());
        // A disabled button does nothing.
        window().click(QStringLiteral("historyBack"));
        QCOMPARE(m_router->location(), QStringLiteral("/home"));

        window().click(QStringLiteral("historyForward"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/taxonomy/singer"));
        QTRY_VERIFY(window().find(QStringLiteral("historyBack"))->property("enabledAction").toBool());
        QVERIFY(!window().find(QStringLiteral("historyForward"))->property("enabledAction").toBool());
    }

    void sidebarLinksOpenTheirPages_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("location");
        QTest::newRow("playlists") << "playlists" << "/library?tab=playlists";
        QTest::newRow("singers") << "singers" << "/taxonomy/singer";
        QTest::newRow("liked") << "liked" << "/library?tab=tracks";
        QTest::newRow("questions") << "faq" << "/faq";
    }

    void sidebarLinksOpenTheirPages()
    {
        QFETCH(QString, link);
        QFETCH(QString, location);
        open();
        window().click(QStringLiteral("sidebarLink_") + link);
        QTRY_COMPARE(m_router->location(), location);
        // Pushed: back returns to where the user was.
        QVERIFY(m_router->canPop());
    }

    void theShareLinkHandsTheProductAndSiteToTheShareFacility()
    {
        QVariantList shared;
        auto channel = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kShare));
        // The handler keeps a reference to the local list, while Channels is one instance for the
        // whole process; it must therefore be taken out again before this function ends.
        channel->on(QStringLiteral("shareText"), [&shared](const QVariant& arguments) {
            shared.append(arguments);
            return QStringLiteral("copied");
        });
        Channels::instance().setHandler(QString::fromLatin1(plugins::kShare), channel);
        open();
        window().click(QStringLiteral("sidebarLink_shareApp"));
        QTRY_COMPARE(shared.size(), 1);
        QCOMPARE(shared.first().toMap().value("text").toString(), Product::name() + u'\n' + Env::instance().baseUrl);
        Channels::instance().setHandler(QString::fromLatin1(plugins::kShare), nullptr);
    }

    // The service configures no logo here, so the sidebar shows the brand mark and the name.
    void theSidebarNamesTheProductAsTheWindowTitleDoes()
    {
        open();
        QTRY_VERIFY(window().find(QStringLiteral("sidebarProductName")));
        QCOMPARE(window().find(QStringLiteral("sidebarProductName"))->property("text").toString(), Product::name());
        // The comparison above holds for any name the two sides share; this one pins the name
        // itself.
        QCOMPARE(Product::name(), QStringLiteral("لیرا فون"));
    }

    // The sign-in button is waited for first. Checking for absent items straight away would also
    // pass on a frame that has not been filled yet.
    void aGuestSeesNoAccountParts()
    {
        open();
        QTRY_VERIFY(window().find(QStringLiteral("topBarSignIn")));
        QVERIFY(!window().find(QStringLiteral("topBarAccount")));
        QVERIFY(!window().find(QStringLiteral("accountTile")));
        QVERIFY(!window().find(QStringLiteral("sidebarPlaylists")));
        QVERIFY(!window().find(QStringLiteral("sidebarLink_newPlaylist")));
        QVERIFY(window().find(QStringLiteral("sidebarLink_faq")));
    }

    void aSignedInUserSeesTheAccount()
    {
        open();
        signInAs(QStringLiteral("سارا محمدی"));
        QVERIFY(window().find(QStringLiteral("topBarAccount")));
        QVERIFY(!window().find(QStringLiteral("topBarSignIn")));
        QVERIFY(window().find(QStringLiteral("sidebarPlaylists")));
        QTRY_VERIFY(window().find(QStringLiteral("sidebarLink_newPlaylist")));
        // No unread notifications: no badge.
        QVERIFY(!window().find(QStringLiteral("cvCountBadge")));
        window().click(QStringLiteral("accountTile"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/profile"));
    }

    void theSidebarListsTheUsersPlaylists()
    {
        open();
        // Tall enough for every row to be in view without scrolling.
        window().view().resize(1440, 1300);
        // The session is stored before the user is set, so that it is in place when the sidebar
        // starts to load that user's playlists.
        saveOpenedSession(*m_service, *m_services->tokens);
        AppUser sara;
        sara.id = 1;
        sara.displayName = QStringLiteral("سارا رحیمی");
        window().container().read(authProvider.notifier())->setUser(sara);
        // Rows are numbered from 0, so finding row 2 and no row 3 means exactly three playlists.
        QTRY_VERIFY(window().find(QStringLiteral("sidebarPlaylist2")));
        QVERIFY(!window().find(QStringLiteral("sidebarPlaylist3")));
        const QStringList titles{QStringLiteral("عصرهای آرام"), QStringLiteral("جاده‌های شمال"), QStringLiteral("کار و تمرکز")};
        for (int row = 0; row < titles.size(); ++row) {
            QQuickItem* item = window().find(QStringLiteral("sidebarPlaylist%1").arg(row));
            const UserPlaylist playlist = item->property("record").value<UserPlaylist>();
            QCOMPARE(playlist.title, titles.at(row));
            // The mosaic of the covers the service sends, 34 across.
            QVERIFY(!playlist.covers.isEmpty());
            QQuickItem* cover = QmlWindow::find(item, QStringLiteral("sidebarPlaylistCover"));
            QVERIFY(cover);
            QCOMPARE(cover->width(), 34.0);
            const QList<QQuickItem*> parts = cover->childItems();
            // One cell per cover up to four: a playlist with two covers has two cells, one with
            // six has four. The fallback picture may appear only when there are no covers, hence
            // the check below.
            QCOMPARE(std::count_if(parts.begin(), parts.end(),
                                   [](QQuickItem* part) { return part->objectName() == u"playlistCoverCell"; }),
                     std::min<qsizetype>(playlist.covers.size(), 4));
            QVERIFY(!QmlWindow::find(cover, QStringLiteral("playlistCoverFallback")));
        }
        // The picture is for looking at and lies beside the test program; nothing is compared with
        // it.
        window().view().grabWindow().save(QCoreApplication::applicationDirPath() + QStringLiteral("/sidebar_playlists_1440.png"));
        window().click(QStringLiteral("sidebarPlaylist1"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/my-playlist/pl_sara_road"));

        // The add button makes a playlist, which then has its row.
        window().click(QStringLiteral("sidebarAddPlaylist"));
        QQuickItem* name = nullptr;
        QTRY_VERIFY((name = QmlWindow::find(window().view().contentItem(), QStringLiteral("playlistNameInput"))));
        // Text typed before the input has the focus would go to whichever item holds it.
        QTRY_VERIFY(name->hasActiveFocus());
        window().type(QStringLiteral("Jazz"));
        window().key(Qt::Key_Return);
        // The new playlist is added at the end, so it takes the next free row, 3, and the earlier
        // rows keep their numbers.
        QTRY_VERIFY(window().find(QStringLiteral("sidebarPlaylist3")));
        QCOMPARE(window().find(QStringLiteral("sidebarPlaylist3"))->property("record").value<UserPlaylist>().title, QStringLiteral("Jazz"));
    }

    void theSidebarScrollsWhenTallerThanTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("smallest desktop window") << QSize(1024, 640) << true;
        QTest::newRow("800 high") << QSize(1280, 800) << true;
        QTest::newRow("tall enough") << QSize(1440, 1000) << false;
    }

    void theSidebarScrollsWhenTallerThanTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(bool, scrolls);
        open();
        // Signing in comes before measuring because it adds the playlists section, which makes the
        // sidebar taller than a guest's.
        signInAs(QStringLiteral("سارا محمدی"));
        window().view().resize(size);
        window().settle();
        QQuickItem* scroller = window().find(QStringLiteral("sidebarScroller"));
        QVERIFY(scroller);
        QCOMPARE(scroller->property("contentHeight").toReal() > scroller->height(), scrolls);
        // The scroll bar exists only when the content overflows, so its presence has to agree with
        // the height comparison.
        QCOMPARE(bool(window().find(QStringLiteral("sidebarScrollBar"))), scrolls);

        // The wheel over the sidebar brings its end into view: the last link and the playlists.
        const QPointF over = scroller->mapToScene(QPointF(scroller->width() / 2, scroller->height() / 2));
        // A wheel notch is 120 units, so -1200 is ten notches downwards, meant to be enough to
        // reach the end from the top. In the row that does not scroll, the items are in view
        // without it.
        QWheelEvent wheel(over, window().view().mapToGlobal(over), QPoint(), QPoint(0, -1200), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(&window().view(), &wheel);
        // The scroller itself stays put while its content moves, so this area is computed once;
        // the item's place is worked out again on every try below, until the scrolling has brought
        // it inside.
        const QRectF shown = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        for (const char* name : {"sidebarLink_faq", "sidebarPlaylists"}) {
            QQuickItem* item = window().find(QString::fromLatin1(name));
            QVERIFY2(item, name);
            QTRY_VERIFY2(shown.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))), name);
        }
        window().view().grabWindow().save(QStringLiteral("%1/sidebar_%2x%3.png")
                                              .arg(QCoreApplication::applicationDirPath())
                                              .arg(size.width())
                                              .arg(size.height()));
    }

    void linksOfFeaturesThatAreOffAreMissing()
    {
        // Has to come before open(), so that the client gets this configuration when it starts.
        m_service->control(QStringLiteral("fixture"),
                           {{"name", "app_config"},
                            {"value", QJsonObject{{"features", QJsonObject{{"reels", false}, {"tickets", false}}}}}});
        open();
        // This first check waits, as the link may be there until the configuration has arrived;
        // the ones after it rely on that wait.
        QTRY_VERIFY(!window().find(QStringLiteral("sidebarLink_reels")));
        QVERIFY(!window().find(QStringLiteral("sidebarLink_support")));
        QVERIFY(!window().find(QStringLiteral("sidebarLink_downloads")));
        QVERIFY(window().find(QStringLiteral("sidebarLink_singers")));
    }

    void theDownloadsLinkOpensTheDownloadsSection()
    {
        open();
        window().click(QStringLiteral("sidebarLink_downloads"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/downloads"));
        // Downloads is a branch of the shell, not a page pushed over it like the links in
        // sidebarLinksOpenTheirPages, so the shell must still be showing.
        QCOMPARE(m_router->currentBranch(), 5);
        QVERIFY(m_router->shellShown());
    }

    // Escape closes an open sheet and leaves the page under it where it is; the frame's keys work
    // again at once, though the focus was in the sheet.
    void escapeClosesASheetBeforeLeavingThePage()
    {
        open();
        signInAs(QStringLiteral("سارا محمدی"));
        // A pushed page gives the second Escape something to leave; at /home alone the test could
        // not tell whether Escape had reached the page.
        m_router->push(QStringLiteral("/taxonomy/singer"));
        QTRY_VERIFY(window().find(QStringLiteral("sidebarAddPlaylist")));
        window().click(QStringLiteral("sidebarAddPlaylist"));
        QQuickItem* name = nullptr;
        QTRY_VERIFY((name = QmlWindow::find(window().view().contentItem(), QStringLiteral("playlistNameInput"))));
        QTRY_VERIFY(name->hasActiveFocus());
        window().key(Qt::Key_Escape);
        QTRY_VERIFY(!QmlWindow::find(window().view().contentItem(), QStringLiteral("playlistNameInput")));
        QCOMPARE(m_router->location(), QStringLiteral("/taxonomy/singer"));
        // Sent without clicking or tabbing first. If the focus were still with the closed sheet's
        // input, Space would not reach the player.
        window().key(Qt::Key_Space);
        QCOMPARE(m_player->calls, QStringList{QStringLiteral("play")});
        window().key(Qt::Key_Escape);
        QTRY_COMPARE(m_router->location(), QStringLiteral("/home"));
    }

    void settingsAndSignInOpenFromTheTopBar()
    {
        open();
        window().click(QStringLiteral("topBarSettings"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/settings"));
        // Still a guest here, so the sign-in button is in the top bar, and it has to work from the
        // settings page as well.
        window().click(QStringLiteral("topBarSignIn"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/auth"));
    }
};

LIRAFON_TEST_MAIN(TestDesktopFrame)
#include "tst_desktop_frame.moc"
