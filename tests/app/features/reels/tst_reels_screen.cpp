// The reels page end to end in the client's root view, signed in as the demo user, over the fake
// service's 45 demo reels (pages of 20). The window draws without OpenGL (offscreen), so no
// player is made: the pages show their posters, texts and actions with the note. Where the page
// starts and the single view report of the start page, the next page fetched near the end, the
// narrow and wide layouts, the up-next posters on the last pages, likes (a guest's, a refused
// one), the empty and failed feeds; then the actions and the comments sheet: the buttons and
// their labels, a guest's way to the sign-in page, the list with its pages, sending (blank, approved, awaiting approval, refused),
// the counts handed to the feeds on close, a reply's indent, and share.
#include "../account_window.h"
#include "../catalog_window.h"

#include "features/reels/reel_comments_state.h"
#include "features/reels/reels_screen_state.h"
#include "features/reels/reels_texts.h"
#include "providers/comments_controller.h"
#include "providers/reels_feed_controller.h"
#include "services/video/mpv_video_player.h"
#include "widgets/snack_bar.h"
#include "widgets/video/video_texts.h"

#include "../../data/repositories/request_log.h"
#include "client_harness.h"
#include "qml_engine.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Demo reels: the first has 45 comments and no post; the second a post and 4 comments; the
// seventh one comment; 1718 is on the first page (index 17), 1730 on the second.
constexpr qint64 kFirst = 1701;
// Second in the full feed, so it opens on page 1 there; in its artist's feed it is the single reel
// and stands on page 0.
constexpr qint64 kWithPost = 1702;
constexpr qint64 kOneComment = 1707;
constexpr qint64 kArtistWithReel = 104;   // its one reel is 1702
// Gives a feed that loads without an error and has nothing in it.
constexpr qint64 kArtistWithoutReels = 112;

// The shared text constants are UTF-8 char arrays; this turns them into QString so they compare
// with what the items show.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The page posts to this path when a reel comes into focus, so counting the requests to it tells
// how often a reel was shown.
QString viewPath(qint64 id)
{
    return QStringLiteral("/releases/%1/view").arg(id);
}

} // namespace

// One fixture with its service process lasts for the whole run and is reset before each case. A
// case opens a window, acts on it, and then checks the page's state object, the items on screen
// and the requests the service saw. Most checks wait, because loading and scrolling go on after
// the call returns.
class TestReelsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<HandlerFixture> m_fixture;

    FakeServiceProcess& service() { return *m_fixture->service; }

    // Waits up to ten seconds for any of the three ways a feed can end: reels, empty or failed.
    // Running out of time just warns and still returns the window, so the caller's own checks
    // report what is absent.
    std::unique_ptr<CatalogWindow> openReels(const QString& location, QSize size = {480, 860})
    {
        auto window = std::make_unique<CatalogWindow>(*m_fixture, location, size);
        if (!QTest::qWaitFor([&window] { return window->find(QStringLiteral("reelsPager")) || window->find(QStringLiteral("reelsEmpty"))
                                                   || window->find(QStringLiteral("reelsFailure")); },
                             10000))
            qWarning() << "the reels page did not settle";
        window->settle();
        return window;
    }

    static ReelsScreenState* pageState(CatalogWindow& window)
    {
        // The page on top; a /reels/<id> location has /reels beneath it.
        QQuickItem* screen = window.find(QStringLiteral("reelsScreen"));
        // Null while no reels screen is shown, so a caller that has just navigated has to test the
        // pointer inside its wait.
        return screen ? qobject_cast<ReelsScreenState*>(screen->property("page").value<QObject*>()) : nullptr;
    }

    // Null when the page shows its empty or failure view, since neither has a pager.
    static QQuickItem* pager(CatalogWindow& window) { return window.find(QStringLiteral("reelsPager")); }

    // The page on screen.
    static QQuickItem* currentPage(CatalogWindow& window)
    {
        return pager(window)->property("currentItem").value<QQuickItem*>();
    }

    // Moves the pager there and waits until the page fills the view.
    static void moveTo(CatalogWindow& window, int index)
    {
        // Setting the index starts a scroll, so two things are awaited: the current item has the
        // wanted index, and its top lies within half a pixel of the pager's top. With the index
        // alone, the items could still be moving when the caller clicks.
        QQuickItem* list = pager(window);
        list->setProperty("currentIndex", index);
        if (!QTest::qWaitFor([list, index] {
                auto* page = list->property("currentItem").value<QQuickItem*>();
                return page && page->property("index").toInt() == index && qAbs(page->mapToItem(list, QPointF()).y()) < 0.5;
            }, 5000))
            qWarning() << "the pager did not reach page" << index;
        window.settle();
    }

    // Picks the feed requests for one page number out of the service's log. The artist parameter
    // is not looked at, so requests of an artist's feed are counted too.
    QList<SeenRequest> feedPages(const QString& page)
    {
        QList<SeenRequest> pages;
        for (const SeenRequest& request : seenRequests(service())) {
            if (request.method == u"GET" && request.path == u"/releases" && valueOf(request.query, "page") == page)
                pages.append(request);
        }
        return pages;
    }

    int requests(const QString& method, const QString& path) { return m_fixture->requests(method, path).size(); }

    // The feed's reel as the page's feed holds it now.
    static Release reelOf(CatalogWindow& window, const ReelsFilter& filter, qint64 id)
    {
        // Each filter has a feed of its own, so the filter must be the one the window was opened
        // with.
        const AsyncValue<ReelsFeed> feed = window.container().read(reelsFeedProvider(filter));
        for (const Release& reel : feed.value().items) {
            if (reel.id == id)
                return reel;
        }
        // An id that is not in the feed gives a default Release, so the caller's comparison fails
        // and nothing crashes.
        return {};
    }

    // Returns the list inside the sheet, not the sheet, because the cases go on to read its rows
    // and scroll position. It is null if the list does not show up within ten seconds.
    QQuickItem* openComments(CatalogWindow& window)
    {
        // The click goes to the current page's button; the pager also builds neighbouring pages,
        // which have buttons of the same name.
        window.click(CatalogWindow::find(currentPage(window), QStringLiteral("reelComments")));
        QQuickItem* sheet = nullptr;
        if (!QTest::qWaitFor([&] {
                sheet = QmlWindow::find(window.window->view().contentItem(), QStringLiteral("reelCommentsList"));
                return sheet != nullptr;
            }, 10000))
            qWarning() << "the comments sheet did not open";
        window.settle();
        return sheet;
    }

    static ReelCommentsState* commentsOf(CatalogWindow& window)
    {
        // Hidden items are searched too, so the state can be found whether or not the composer is
        // on screen.
        QQuickItem* composer = QmlWindow::find(window.window->view().contentItem(), QStringLiteral("reelComposer"), false);
        // The state is a property of some object above the composer. An object without a fitting
        // "comments" property yields null, so the climb goes on until one has it or the parents
        // run out.
        for (QObject* up = composer; up; up = up->parent()) {
            if (auto* state = up->property("comments").value<ReelCommentsState*>())
                return state;
        }
        return nullptr;
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init()
    {
        m_fixture->reset();
        // The clipboard belongs to the whole process, so text copied by an earlier case could
        // otherwise satisfy the share case.
        QGuiApplication::clipboard()->clear();
    }

    // Reel ids run on from 1701, so 1718 has index 17 and lies on the first page of 20. 1730 would
    // have index 29, on the second page; as that is not loaded at the start, the pager opens on
    // page 0, just as for an unknown id.
    void opensAtTheStartPage_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("artistQuery");   // the feed's "artist" parameter; empty: none
        QTest::addColumn<int>("page");
        QTest::addColumn<qint64>("reel");
        QTest::newRow("all reels") << "/reels" << QString() << 0 << kFirst;
        QTest::newRow("a reel on the first page") << "/reels/1718" << QString() << 17 << qint64(1718);
        QTest::newRow("a reel on a later page") << "/reels/1730" << QString() << 0 << kFirst;
        QTest::newRow("an unknown reel") << "/reels/99999" << QString() << 0 << kFirst;
        QTest::newRow("an artist") << "/reels?artist=104" << QStringLiteral("104") << 0 << kWithPost;
        QTest::newRow("an artist that is no number") << "/reels?artist=abc" << QString() << 0 << kFirst;
    }

    void opensAtTheStartPage()
    {
        QFETCH(QString, location);
        QFETCH(QString, artistQuery);
        QFETCH(int, page);
        QFETCH(qint64, reel);
        auto window = openReels(location);
        QVERIFY(pager(*window));
        const QList<SeenRequest> first = feedPages(QStringLiteral("1"));
        // Exactly one request for the first page is expected, also for a location with an id,
        // where two reels locations lie on top of each other and share the feed.
        QCOMPARE(first.size(), 1);
        QCOMPARE(valueOf(first.first().query, "artist"), artistQuery);
        // For the rows without an artist the parameter must be absent altogether; an empty value
        // would not do.
        QCOMPARE(has(first.first().query, "artist"), !artistQuery.isEmpty());
        QTRY_COMPARE(pageState(*window)->currentPage(), page);
        QCOMPARE(pager(*window)->property("currentIndex").toInt(), page);
        QCOMPARE(currentPage(*window)->property("record").value<Release>().id, reel);
        // The start page is focused once: one view, and only of its reel.
        QTRY_COMPARE(requests("POST", viewPath(reel)), 1);
        // A second report would arrive a little later, so the count is taken again after a pause.
        QTest::qWait(300);
        QCOMPARE(requests("POST", viewPath(reel)), 1);
        // Adds up the views of all reels. This catches a report for the reel on page 0 sent before
        // the pager jumped to its start page.
        int views = 0;
        for (const SeenRequest& request : seenRequests(service()))
            views += request.method == u"POST" && request.path.endsWith(u"/view") ? 1 : 0;
        QCOMPARE(views, 1);
    }

    // From the artist's reels tab, into the all-reels feed at that reel.
    void aReelTileOpensItsReel()
    {
        // Starts on the artist's page and not in the reels, so the tile's own navigation is what
        // is tested.
        auto window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/artist/%1").arg(kArtistWithReel), QSize{480, 860});
        QTRY_VERIFY_WITH_TIMEOUT(window->find(QStringLiteral("artistTab_reels")), 10000);
        window->click(QStringLiteral("artistTab_reels"));
        QQuickItem* tile = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (tile = window->find(QStringLiteral("reelTile"))) != nullptr; }, 10000));
        // Read before the click, while the tile is certain to be there.
        const qint64 id = tile->property("reel").value<Release>().id;
        window->click(CatalogWindow::find(tile, QStringLiteral("reelTileArea")));
        QCOMPARE(id, kWithPost);
        QTRY_COMPARE(window->router()->location(), QStringLiteral("/reels/%1").arg(id));
        QTRY_VERIFY(pageState(*window) && pageState(*window)->currentPage() >= 0);
        // The full feed is read and not the artist's, because the tile leads to a location without
        // an artist. The reel on screen is found by the state's page number in this list.
        const QList<Release> reels = window->container().read(reelsFeedProvider(ReelsFilter::all())).value().items;
        const int page = pageState(*window)->currentPage();
        QCOMPARE(reels.at(page).id, id);
        QTRY_COMPARE(requests("POST", viewPath(id)), 1);
        QTest::qWait(200);
        int views = 0;
        for (const SeenRequest& request : seenRequests(service()))
            views += request.method == u"POST" && request.path.endsWith(u"/view") ? 1 : 0;
        QCOMPARE(views, 1);
    }

    // With 20 reels loaded, index 16 (reel 1717) is the last page that asks for nothing, and index
    // 17 (reel 1718) is the first that fetches page 2.
    void theNextPageLoadsOnTheLastThreePages()
    {
        auto window = openReels(QStringLiteral("/reels"));
        // Waiting for the first view makes sure the start page has been dealt with before the
        // pager moves.
        QTRY_COMPARE(requests("POST", viewPath(kFirst)), 1);
        moveTo(*window, 16);
        QTRY_COMPARE(requests("POST", viewPath(1717)), 1);
        // A fetch that should not happen can only be ruled out by giving it time to happen.
        QTest::qWait(200);
        QVERIFY(feedPages(QStringLiteral("2")).isEmpty());
        QCOMPARE(pageState(*window)->count(), 20);
        moveTo(*window, 17);
        QTRY_COMPARE(feedPages(QStringLiteral("2")).size(), 1);
        QTRY_COMPARE(pageState(*window)->count(), 40);
        QCOMPARE(pager(*window)->property("count").toInt(), 40);
        // Back and forth near the end of the longer feed asks for nothing more.
        moveTo(*window, 18);
        // With 40 reels the next fetch would start at index 37, so 18 and 17 are now far from the
        // end.
        moveTo(*window, 17);
        // The second view of 1718 shows that the return to index 17 has been handled, so the
        // request counts below are not read too early.
        QTRY_COMPARE(requests("POST", viewPath(1718)), 2);
        QCOMPARE(feedPages(QStringLiteral("2")).size(), 1);
        QVERIFY(feedPages(QStringLiteral("3")).isEmpty());
    }

    void keysAndTheWheelMoveOneReel()
    {
        auto window = openReels(QStringLiteral("/reels"));
        QTRY_COMPARE(pageState(*window)->currentPage(), 0);
        QQuickItem* list = pager(*window);
        // The pager takes the focus itself.
        QTRY_VERIFY(list->hasActiveFocus());
        // Waits for the page's state and then expects the pager to agree. Each key thus starts
        // from a page that has already become current.
        const auto press = [&](Qt::Key key, int page) {
            QTest::keyClick(&window->window->view(), key);
            QTRY_COMPARE(pageState(*window)->currentPage(), page);
            QCOMPARE(list->property("currentIndex").toInt(), page);
        };
        press(Qt::Key_Down, 1);
        press(Qt::Key_Down, 2);
        press(Qt::Key_Up, 1);
        const QPoint middle(list->width() / 2, list->height() / 2);
        // A vertical angle delta of -120 is one notch of a common mouse wheel towards the user,
        // and it must move exactly one reel.
        QWheelEvent wheel(middle, list->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent to the window and not to the pager, so it finds its target by position like a real
        // wheel event.
        QCoreApplication::sendEvent(&window->window->view(), &wheel);
        QTRY_COMPARE(list->property("currentIndex").toInt(), 2);
        QTRY_COMPARE(pageState(*window)->currentPage(), 2);
        // Every visit of a page counts as a view: the third reel was shown twice.
        QTRY_COMPARE(requests("POST", viewPath(1703)), 2);
        // The second reel was also shown twice, once on the way down and once after the Up key;
        // the wheel then left it again.
        QCOMPARE(requests("POST", viewPath(1702)), 2);
    }

    // Every action of the reel shown is a Tab stop (none of the pages made beside it), Space on the
    // pager never goes back, and Down from an action still moves to the next reel.
    void theKeyboardReachesTheReelsActions()
    {
        // The wide size is needed because the up-next posters, one of the expected stops, are part
        // of the wide layout.
        auto window = openReels(QStringLiteral("/reels/%1").arg(kWithPost), {1280, 800});
        QTRY_COMPARE(pageState(*window)->currentPage(), 1);
        QQuickView& view = window->window->view();
        QTRY_VERIFY(pager(*window)->hasActiveFocus());
        // The pager has the focus here, so an unchanged location after Space shows that the key
        // does not trigger going back.
        QTest::keyClick(&view, Qt::Key_Space);
        QCOMPARE(window->router()->location(), QStringLiteral("/reels/%1").arg(kWithPost));

        const QStringList stops{"reelsSound", "reelLike", "reelComments", "reelPlaySong", "reelShare", "upNextPoster"};
        QSet<QString> reached;
        QQuickItem* like = nullptr;
        // Forty presses are a fixed bound well above the six names, as several posters and other
        // controls may take a press each.
        for (int press = 0; press < 40; ++press) {
            QTest::keyClick(&view, Qt::Key_Tab);
            QQuickItem* focused = view.activeFocusItem();
            QVERIFY(focused);
            // The focus lies on an inner button, while the known names belong to items around it,
            // so the climb looks at every ancestor. The same climb meets the reel's page and
            // checks that it is the one on screen.
            for (QQuickItem* item = focused; item; item = item->parentItem()) {
                if (item->objectName() == u"reelPage")
                    QCOMPARE(item->property("index").toInt(), 1);
                if (stops.contains(item->objectName())) {
                    reached.insert(item->objectName());
                    // Keeps the inner item that really took the focus, because the named item
                    // around it may not accept it.
                    if (item->objectName() == u"reelLike")
                        like = focused;
                }
            }
        }
        QCOMPARE(reached, QSet<QString>(stops.cbegin(), stops.cend()));

        QVERIFY(like);
        // The focus is put back on an action, so the Down key starts there and has to find its way
        // to the pager.
        like->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&view, Qt::Key_Down);
        QTRY_COMPARE(pageState(*window)->currentPage(), 2);
        QTRY_COMPARE(requests("POST", viewPath(1703)), 1);
        QTest::keyClick(&view, Qt::Key_Up);
        QTRY_COMPARE(pageState(*window)->currentPage(), 1);
    }

    void layoutByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("599") << 599 << false;
        QTest::newRow("600") << 600 << true;
        QTest::newRow("1440") << 1440 << true;
    }

    // The boundary is the one ReelRules::wide draws at 600, tested here on real items. Exactly one
    // of the two layouts may be shown, and the up-next column comes with the wide one.
    void layoutByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        auto window = openReels(QStringLiteral("/reels"), {width, 860});
        QQuickItem* page = currentPage(*window);
        QVERIFY(page);
        QCOMPARE(CatalogWindow::find(page, QStringLiteral("reelWide")) != nullptr, wide);
        QCOMPARE(CatalogWindow::find(page, QStringLiteral("reelNarrow")) != nullptr, !wide);
        QCOMPARE(CatalogWindow::find(page, QStringLiteral("upNext")) != nullptr, wide);
        // The reel's texts and actions show in both.
        QCOMPARE(CatalogWindow::find(page, QStringLiteral("reelTitle"))->property("text").toString(),
                 reelOf(*window, ReelsFilter::all(), kFirst).title);
        QVERIFY(CatalogWindow::find(page, QStringLiteral("reelActions")));
    }

    void withoutOpenGlThePostersStayWithANote()
    {
        auto window = openReels(QStringLiteral("/reels"));
        QTRY_VERIFY(pageState(*window)->noOpenGl());
        QQuickItem* page = currentPage(*window);
        // The note, the poster and the absence of a loading sign belong together: a page that
        // cannot play must not look as if it were still waiting for a video.
        QQuickItem* note = CatalogWindow::find(page, QStringLiteral("reelNoVideo"));
        QVERIFY(note);
        QCOMPARE(note->property("text").toString(), text(video_texts::kNoOpenGl));
        QVERIFY(CatalogWindow::find(page, QStringLiteral("reelPoster")));
        QVERIFY(!CatalogWindow::find(page, QStringLiteral("reelLoading")));
        // Hidden items are included in this search, so the video view must not exist at all, while
        // the loading sign above just must not be shown.
        QVERIFY(!CatalogWindow::find(page, QStringLiteral("reelVideoView"), false));
        QCOMPARE(MpvVideoPlayer::liveHandles(), 0);
        QVERIFY(!pageState(*window)->surfaceAt(0));
        // Nothing is heard, so the music is left alone.
        QVERIFY(m_fixture->requests("GET", "/media/video/reel-1701.mp4").isEmpty());
    }

    void upNextOnTheLastPages()
    {
        auto window = openReels(QStringLiteral("/reels"), {1440, 860});
        // Through the three pages of the feed to its end.
        moveTo(*window, 17);
        // Index 17 of 20 fetches the second page and index 37 of 40 the third, which brings 5
        // more: 20 + 20 + 5 = 45.
        QTRY_COMPARE(pageState(*window)->count(), 40);
        moveTo(*window, 37);
        QTRY_COMPARE(pageState(*window)->count(), 45);
        // Once the feed knows it has ended, the number of posters depends on the 45 reels alone
        // and no late page can change it.
        QTRY_VERIFY(!window->container().read(reelsFeedProvider(ReelsFilter::all())).value().hasMore);
        // A poster's tap moves the pager to its reel, showing none of the reels it passes.
        moveTo(*window, 38);
        QList<QQuickItem*> shownPosters;
        for (QQuickItem* child : CatalogWindow::find(currentPage(*window), QStringLiteral("upNext"))->childItems()) {
            if (child->objectName() == u"upNextPoster")
                shownPosters.append(child);
        }
        // The order of child items need not be their order on screen, so they are sorted by height
        // to make the last one the lowest poster.
        std::sort(shownPosters.begin(), shownPosters.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        QCOMPARE(shownPosters.size(), 4);
        // On page 38 the four posters stand for pages 39 to 42, so the lowest leads to index 42,
        // which is reel 1743.
        window->click(shownPosters.last());
        QTRY_COMPARE(pageState(*window)->currentPage(), 42);
        QCOMPARE(pager(*window)->property("currentIndex").toInt(), 42);
        QTRY_COMPARE(requests("POST", viewPath(1743)), 1);
        // Indexes 39 to 41 are reels 1740 to 1742. A jump that made each passed page current would
        // have posted a view for them.
        for (const qint64 passed : {1740, 1741, 1742})
            QCOMPARE(requests("POST", viewPath(passed)), 0);

        // Index and expected posters in a feed of 45. The count is the smaller of 4 and 44 minus
        // the index: 40 leaves four, 43 leaves one.
        const QList<std::pair<int, int>> posters{{40, 4}, {41, 3}, {42, 2}, {43, 1}};
        for (const auto& [index, count] : posters) {
            moveTo(*window, index);
            QQuickItem* upNext = CatalogWindow::find(currentPage(*window), QStringLiteral("upNext"));
            QVERIFY2(upNext, qPrintable(QString::number(index)));
            int shown = 0;
            for (QQuickItem* child : upNext->childItems())
                shown += child->objectName() == u"upNextPoster" ? 1 : 0;
            QCOMPARE(shown, count);
        }
        moveTo(*window, 44);
        // The last page has no reel after it, and then the whole column goes, not just its
        // posters.
        QVERIFY(!CatalogWindow::find(currentPage(*window), QStringLiteral("upNext")));
    }

    void aGuestsLikeSendsNothing()
    {
        // The page's state alone, in a client nobody signed in to.
        ClientHarness client;
        QmlHarness qml(*client.container);
        // The state object is created on its own in QML, without a window, so the like is tested
        // apart from the button.
        std::unique_ptr<QObject> made = qml.create("import Lirafon.Reels\nReelsScreenState {}");
        auto* state = qobject_cast<ReelsScreenState*>(made.get());
        QVERIFY(state);
        // The reel to like must be loaded first, otherwise nothing would be there to like.
        QTRY_COMPARE_WITH_TIMEOUT(state->view(), ReelsScreenState::Feed, 10000);
        // The snack bar is one shared instance, so the spy is set up right before the like and
        // counts just the messages from then on.
        QSignalSpy messages(&CvSnackBar::instance(), &CvSnackBar::shown);
        state->like(double(kFirst));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), text(reels_texts::kSignInToLike));
        // The message comes at once but a request might follow later, so the absence of one is
        // checked after a pause.
        QTest::qWait(200);
        QCOMPARE(requests("POST", QStringLiteral("/releases/%1/like").arg(kFirst)), 0);
        QCOMPARE(state->reelAt(0).isLiked, false);
    }

    // The redirect sends a guest to the sign-in page before any reel; here it is off, as for a
    // listener whose session ends while the page is open.
    void aGuestsSignInOpensTheSignInPage()
    {
        // Without this override the router would move the guest away before the comments could be
        // opened.
        AccountWindow window(service(), QStringLiteral("/reels"), {480, 860}, false, {routerWithoutRedirect()});
        QTRY_VERIFY_WITH_TIMEOUT(window.find(QStringLiteral("reelsPager")), 10000);
        QQuickItem* page = nullptr;
        QTRY_VERIFY((page = window.find(QStringLiteral("reelsPager"))->property("currentItem").value<QQuickItem*>()) != nullptr);
        window.click(AccountWindow::find(page, QStringLiteral("reelComments")));
        QQuickItem* signIn = nullptr;
        QTRY_VERIFY((signIn = window.find(QStringLiteral("reelSignIn"))) != nullptr);
        // A guest gets the sign-in button in place of the composer, so no comment can be typed.
        QVERIFY(!window.find(QStringLiteral("reelComposer")));
        QCOMPARE(window.text(QStringLiteral("cvButtonLabel"), signIn), text(reels_texts::kSignIn));
        window.click(signIn);
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/auth"));
        // The sheet has to close along with the navigation, or it would stay above the sign-in
        // page.
        QTRY_VERIFY(!window.find(QStringLiteral("reelCommentsSheet")));
        QCOMPARE(requests("POST", QStringLiteral("/releases/%1/comments").arg(kFirst)), 0);
    }

    void aLikeShowsAtOnceAndARefusedOneRollsBack()
    {
        auto window = openReels(QStringLiteral("/reels"));
        const Release before = reelOf(*window, ReelsFilter::all(), kFirst);
        QQuickItem* like = CatalogWindow::find(currentPage(*window), QStringLiteral("reelLike"));
        QVERIFY(like);
        window->click(CatalogWindow::find(like, QStringLiteral("reelActionButton")));
        QTRY_COMPARE(requests("POST", QStringLiteral("/releases/%1/like").arg(kFirst)), 1);
        QTRY_VERIFY(reelOf(*window, ReelsFilter::all(), kFirst).isLiked);
        // The label must show the number from the feed, so both are read after the like has been
        // sent and taken over.
        QCOMPARE(CatalogWindow::find(like, QStringLiteral("reelActionLabel"))->property("text").toString(),
                 QString::number(reelOf(*window, ReelsFilter::all(), kFirst).likes));

        // The state after the accepted like is what the refused one must return to, not the state
        // at the start.
        const Release liked = reelOf(*window, ReelsFilter::all(), kFirst);
        failRoute(service(), QStringLiteral("/releases/%1/like").arg(kFirst), 403,
                  R"({"ok":false,"error":{"code":"forbidden","message":"لایک این ریلیز ممکن نیست."}})");
        QSignalSpy messages(&CvSnackBar::instance(), &CvSnackBar::shown);
        // The same button is pressed again. The change is refused by the route set up above, and
        // the service's own message is what the listener sees.
        window->click(CatalogWindow::find(like, QStringLiteral("reelActionButton")));
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), QStringLiteral("لایک این ریلیز ممکن نیست."));
        // The whole record is compared, so the flag and the number must both come back.
        QCOMPARE(reelOf(*window, ReelsFilter::all(), kFirst), liked);
        // Makes sure the first like really changed the record; otherwise the comparison above
        // would hold even if likes did nothing.
        QVERIFY(before != liked);
    }

    void emptyAndFailedFeeds()
    {
        {
            // The inner block closes this window before the failure is set up, so the first
            // window's requests cannot use it up.
            auto window = openReels(QStringLiteral("/reels?artist=%1").arg(kArtistWithoutReels));
            QQuickItem* empty = window->find(QStringLiteral("reelsEmpty"));
            QVERIFY(empty);
            QCOMPARE(empty->property("title").toString(), text(reels_texts::kEmptyTitle));
            QCOMPARE(empty->property("subtitle").toString(), text(reels_texts::kEmptySubtitle));
            QVERIFY(!window->find(QStringLiteral("reelsPager")));
        }
        // Fails one feed request and no more, so the retry from the failure view's button gets its
        // reels.
        service().control(QStringLiteral("fail"), {{"path", "/releases"}, {"status", 500}, {"times", 1}});
        auto window = openReels(QStringLiteral("/reels"));
        QQuickItem* failure = window->find(QStringLiteral("reelsFailure"));
        QVERIFY(failure);
        QVERIFY(!failure->property("title").toString().isEmpty());
        window->click(CatalogWindow::find(failure, QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY(window->find(QStringLiteral("reelsPager")));
        // After the retry the first reel counts as shown, just as after a normal start.
        QTRY_COMPARE(requests("POST", viewPath(kFirst)), 1);
    }

    // The song button appears for reels with a post, and the first demo reel has none. Without
    // comments the label is expected to be absent, which an empty text stands for.
    void theActionButtons_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("commentLabel");
        QTest::newRow("without a post, 45 comments") << "/reels" << QStringList{"reelLike", "reelComments", "reelShare"}
                                                     << QStringLiteral("45");
        QTest::newRow("with a post") << "/reels/1702" << QStringList{"reelLike", "reelComments", "reelPlaySong", "reelShare"}
                                     << QStringLiteral("4");
        QTest::newRow("one comment") << "/reels/1707" << QStringList{"reelLike", "reelComments", "reelPlaySong", "reelShare"}
                                     << QStringLiteral("1");
        QTest::newRow("no comments") << "/reels/1711" << QStringList{"reelLike", "reelComments", "reelPlaySong", "reelShare"}
                                     << QString();
    }

    void theActionButtons()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, buttons);
        QFETCH(QString, commentLabel);
        auto window = openReels(location);
        QQuickItem* actions = CatalogWindow::find(currentPage(*window), QStringLiteral("reelActions"));
        QVERIFY(actions);
        QStringList shown;
        // The buttons are compared as an ordered list, so their sequence counts as well as their
        // presence. Hidden buttons and children with other names are skipped.
        for (QQuickItem* child : actions->childItems()) {
            if (child->isVisible() && child->objectName().startsWith(u"reel"))
                shown.append(child->objectName());
        }
        QCOMPARE(shown, buttons);
        QQuickItem* label = CatalogWindow::find(CatalogWindow::find(actions, QStringLiteral("reelComments")),
                                                QStringLiteral("reelActionLabel"));
        // Checks the label's presence before its text, so a button with no comments must show no
        // label at all, not even an empty one.
        QCOMPARE(label != nullptr, !commentLabel.isEmpty());
        if (label)
            QCOMPARE(label->property("text").toString(), commentLabel);
    }

    void thePlaySongButtonOpensThePost()
    {
        auto window = openReels(QStringLiteral("/reels/%1").arg(kWithPost));
        window->click(CatalogWindow::find(CatalogWindow::find(currentPage(*window), QStringLiteral("reelPlaySong")),
                                          QStringLiteral("reelActionButton")));
        // 1029 is the post that the demo catalog ties to this reel; the reel's own id must not end
        // up in the location.
        QTRY_COMPARE(window->router()->location(), QStringLiteral("/post/1029"));
    }

    void shareCopiesTheLink()
    {
        auto window = openReels(QStringLiteral("/reels"));
        const Release reel = reelOf(*window, ReelsFilter::all(), kFirst);
        window->click(CatalogWindow::find(CatalogWindow::find(currentPage(*window), QStringLiteral("reelShare")),
                                          QStringLiteral("reelActionButton")));
        // The copied text starts with the title and has the link in it, so both parts are checked
        // and the words between them stay free to change.
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(reel.shareUrl));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(reel.title));
    }

    // The first reel has 45 comments, so the list grows from 20 to 40 to 45 with three requests in
    // all.
    void theCommentsListPagesNearItsEnd()
    {
        auto window = openReels(QStringLiteral("/reels"));
        QQuickItem* list = openComments(*window);
        QVERIFY(list);
        const QString path = QStringLiteral("/releases/%1/comments").arg(kFirst);
        QTRY_COMPARE(list->property("count").toInt(), 20);
        QVERIFY(QmlWindow::find(window->window->view().contentItem(), QStringLiteral("reelCommentsMore")));
        // Text from the service is drawn as it is, markup and all reduced to plain text.
        QQuickItem* textItem = QmlWindow::find(list, QStringLiteral("commentText"));
        // The plain-text format matters because comments come from other people: markup in them
        // has to appear as typed.
        QCOMPARE(textItem->property("textFormat").toInt(), int(Qt::PlainText));
        // Far from the end: nothing more.
        list->setProperty("contentY", list->property("originY").toDouble() + 10);
        window->settle();
        QTest::qWait(200);
        // One request so far, the one that filled the first page.
        QCOMPARE(requests("GET", path), 1);
        // Within 320 px of the end: page 2, once, however often it scrolls meanwhile.
        service().control(QStringLiteral("delay"), {{"path", path}, {"ms", 400}});
        // Stops 100 px short of the end, which is inside the 320 px that ask for more. The list's
        // origin is added because a ListView may place its content at a start other than zero.
        const auto toEnd = [&] {
            list->setProperty("contentY", list->property("originY").toDouble() + list->property("contentHeight").toDouble()
                                              - list->height() - 100);
            window->settle();
        };
        // The three scrolls fall within the 400 ms the answer is held back, so each of them meets
        // a page that is still loading and must not ask again.
        toEnd();
        list->setProperty("contentY", list->property("contentY").toDouble() + 50);
        toEnd();
        QTRY_COMPARE(list->property("count").toInt(), 40);
        QCOMPARE(requests("GET", path), 2);
        // The last page brings 5 comments, and its arrival tells the list that nothing follows.
        toEnd();
        QTRY_COMPARE(list->property("count").toInt(), 45);
        QCOMPARE(requests("GET", path), 3);
        // On the last page nothing more is asked for and the progress row is gone.
        toEnd();
        QTest::qWait(200);
        QCOMPARE(requests("GET", path), 3);
        // The row that shows progress stands for further pages, so it must go once the last one is
        // in.
        QVERIFY(!QmlWindow::find(window->window->view().contentItem(), QStringLiteral("reelCommentsMore")));
    }

    // The steps build on one another in one open sheet: blank, refused, awaiting approval,
    // approved. The reel has a single comment, so each change of the count is easy to tell.
    void sendingComments()
    {
        auto window = openReels(QStringLiteral("/reels/%1").arg(kOneComment));
        QQuickItem* list = openComments(*window);
        QVERIFY(list);
        // The state is fetched once here and used later to see when a send has finished.
        ReelCommentsState* comments = commentsOf(*window);
        QVERIFY(comments);
        QTRY_COMPARE(list->property("count").toInt(), 1);
        QQuickItem* field = QmlWindow::find(window->window->view().contentItem(), QStringLiteral("composeField"));
        QQuickItem* send = QmlWindow::find(window->window->view().contentItem(), QStringLiteral("composeSend"));
        const QString path = QStringLiteral("/releases/%1/comments").arg(kOneComment);
        QSignalSpy messages(&CvSnackBar::instance(), &CvSnackBar::shown);

        // Blank: nothing is sent.
        field->setProperty("text", QStringLiteral("   \n "));
        window->click(send);
        // Neither a request nor a message may follow a blank text, so there is nothing to wait for
        // but time.
        QTest::qWait(200);
        QCOMPARE(requests("POST", path), 0);
        QCOMPARE(messages.size(), 0);

        // Refused: the message, and the text stays for another try.
        service().control(QStringLiteral("fail"),
                          {{"path", path}, {"status", 403}, {"times", 1},
                           {"body", R"({"ok":false,"error":{"code":"forbidden","message":"ارسال دیدگاه بسته است."}})"}});
        field->setProperty("text", QStringLiteral("صدای خوبی است"));
        window->click(send);
        QTRY_COMPARE(messages.size(), 1);
        // Taking the message out empties the spy, so every step can again wait for a count of one.
        QCOMPARE(messages.takeFirst().first().toString(), QStringLiteral("ارسال دیدگاه بسته است."));
        QCOMPARE(field->property("text").toString(), QStringLiteral("صدای خوبی است"));
        // The next text must not be sent while this attempt is still running, so the state has to
        // report the end first.
        QTRY_VERIFY(!comments->sending());

        // Awaiting approval: the field empties, the message says so, the list stays.
        field->setProperty("text", QStringLiteral("ببینید: https://example.com"));
        // The text holds a link, and the fake service keeps such a comment back for approval.
        window->click(send);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.takeFirst().first().toString(), text(reels_texts::kCommentPending));
        QCOMPARE(field->property("text").toString(), QString());
        QCOMPARE(list->property("count").toInt(), 1);

        // Approved: first in the list at once; the feeds learn the new total only on close.
        field->setProperty("text", QStringLiteral("  اولین دیدگاه من  "));
        window->click(send);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.takeFirst().first().toString(), text(reels_texts::kCommentShown));
        QTRY_COMPARE(list->property("count").toInt(), 2);
        // The text was typed with spaces around it, and the body must carry it trimmed.
        QCOMPARE(lastRequestBody(service(), path, QStringLiteral("POST")).value("content").toString(), QStringLiteral("اولین دیدگاه من"));
        // The row is read through the model by the role's name, since the role's number is not
        // known here. Row 0 must be the new comment, ahead of the older one.
        auto* rows = list->property("model").value<QAbstractItemModel*>();
        QCOMPARE(rows->data(rows->index(0, 0), rows->roleNames().key("record")).value<PostComment>().text(), QStringLiteral("اولین دیدگاه من"));
        // The feed still holds the old count of 1 while the sheet is open, although the list
        // already has two rows.
        QCOMPARE(reelOf(*window, ReelsFilter::all(), kOneComment).commentCount, 1);
        QTest::keyClick(&window->window->view(), Qt::Key_Escape);
        // Closing the sheet is what hands the total to the feed, and the label on the page follows
        // from there.
        QTRY_COMPARE(reelOf(*window, ReelsFilter::all(), kOneComment).commentCount, 2);
        QCOMPARE(CatalogWindow::find(CatalogWindow::find(currentPage(*window), QStringLiteral("reelComments")),
                                     QStringLiteral("reelActionLabel"))->property("text").toString(), QStringLiteral("2"));
    }

    // The artist's feed is held apart from the full one, so this case makes sure the new count
    // reaches the feed the page was opened with. It goes from 4 to 5, and not before the sheet is
    // closed.
    void anArtistsFeedTakesTheCountOnClose()
    {
        auto window = openReels(QStringLiteral("/reels?artist=%1").arg(kArtistWithReel));
        const ReelsFilter artist = ReelsFilter::ofArtist(kArtistWithReel);
        QQuickItem* list = openComments(*window);
        QTRY_COMPARE(list->property("count").toInt(), 4);
        QQuickItem* field = QmlWindow::find(window->window->view().contentItem(), QStringLiteral("composeField"));
        field->setProperty("text", QStringLiteral("برای هنرمند"));
        window->click(QmlWindow::find(window->window->view().contentItem(), QStringLiteral("composeSend")));
        QTRY_COMPARE(list->property("count").toInt(), 5);
        QCOMPARE(reelOf(*window, artist, kWithPost).commentCount, 4);
        QTest::keyClick(&window->window->view(), Qt::Key_Escape);
        QTRY_COMPARE(reelOf(*window, artist, kWithPost).commentCount, 5);
    }

    // The demo comments are served with one change: the second becomes a reply to the first. The
    // catalog is replaced before the window opens, so the page loads the changed version.
    void aReplyStandsFurtherIn()
    {
        QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject catalog = QJsonDocument::fromJson(file.readAll()).object();
        QJsonArray reels = catalog.value("reels").toArray();
        QJsonObject reel = reels[1].toObject();
        // The edit goes by position, so this makes sure the second entry really is the reel that
        // is opened below.
        QCOMPARE(reel.value("id").toInteger(), kWithPost);
        QJsonArray comments = reel.value("comments").toArray();
        QJsonObject reply = comments[1].toObject();
        // Qt's JSON objects and arrays are values, so a changed copy has no effect until it is put
        // back. The steps below do this level by level: reply, comments, reel, reels, catalog.
        reply.insert("parent", comments[0].toObject().value("id"));
        comments[1] = reply;
        reel.insert("comments", comments);
        reels[1] = reel;
        catalog.insert("reels", reels);
        serveFixture(service(), QStringLiteral("catalog"), catalog);

        auto window = openReels(QStringLiteral("/reels/%1").arg(kWithPost));
        QQuickItem* list = openComments(*window);
        QTRY_COMPARE(list->property("count").toInt(), 4);
        QList<QQuickItem*> tiles;
        // The rows are children of the list's content item and not of the list. Their order there
        // need not follow the screen, hence the sort by height.
        for (QQuickItem* child : list->property("contentItem").value<QQuickItem*>()->childItems()) {
            if (child->objectName() == u"commentTile")
                tiles.append(child);
        }
        std::sort(tiles.begin(), tiles.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        QCOMPARE(tiles.size(), 4);
        const auto avatarEdge = [](QQuickItem* tile) {
            QQuickItem* avatar = QmlWindow::find(tile, QStringLiteral("commentAvatar"));
            // Right to left: the start is the right edge.
            return tile->width() - (avatar->x() + avatar->width());
        };
        // The reply stands 24 px further in than its parent, the same step as
        // ReelRules::commentIndent. The third tile is a comment of its own and lines up with the
        // first again, so the indent does not carry on to later rows.
        QCOMPARE(avatarEdge(tiles[1]) - avatarEdge(tiles[0]), 24.0);
        QCOMPARE(avatarEdge(tiles[2]), avatarEdge(tiles[0]));
    }
};

LIRAFON_TEST_MAIN(TestReelsScreen)
#include "tst_reels_screen.moc"
