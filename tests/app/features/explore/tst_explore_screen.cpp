// The explore page: its rules as tables (the view for each state of the groups' holder, the app bar
// by window width, the followed-artists row by the number of artists followed), then end to end in
// the client's root view, signed in as the demo user over the demo catalog: the followed-artists
// row (and the list opening at it), a failed read of it, taps on groups and tiles opening their
// links, a pull that reads the groups again, a failed or empty explore reply, and the page at three
// widths.
#include "../catalog_window.h"

#include "core/router/deeplink.h"
#include "data/models/artist.h"
#include "data/models/term.h"
#include "features/explore/explore_screen_state.h"
#include "features/explore/explore_texts.h"

#include "client_harness.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace lirafon;
using namespace lirafon::test;

namespace {

using Groups = AsyncValue<QList<ExploreGroup>>;

// One group with a taxonomy and a label but no entries inside it. The table expects the groups
// view for it, so a group counts even when it has nothing to show.
QList<ExploreGroup> someGroups()
{
    ExploreGroup genres;
    genres.taxonomy = QStringLiteral("genre");
    genres.label = QStringLiteral("ژانرها");
    return {genres};
}

// make_exception_ptr wraps the error without throwing, so a failed holder can be built inline in a
// table state.
std::exception_ptr failed()
{
    return std::make_exception_ptr(std::runtime_error("no service"));
}

// Ids run from 1 to count and depend on nothing else, so two calls agree: artistsNumbered(12)
// equals the first twelve of artistsNumbered(20). A count of 0 gives an empty list.
QList<Artist> artistsNumbered(int count)
{
    QList<Artist> artists;
    for (int i = 1; i <= count; ++i) {
        Artist artist;
        artist.id = i;
        artist.name = QStringLiteral("هنرمند %1").arg(i);
        artists.append(artist);
    }
    return artists;
}

// The groups' holder in the state a table row names.
Groups groupsIn(const QString& state)
{
    if (state == u"groups")
        return Groups::data(someGroups());
    if (state == u"no groups")
        return Groups::data({});
    if (state == u"failed")
        return Groups::failure(failed());
    // A failure that is being read again has no earlier groups behind it, unlike the "reloading"
    // state below, which starts from data.
    if (state == u"retrying")
        return Groups::failure(failed()).reloading();
    if (state == u"reloading")
        return Groups::data(someGroups()).reloading();
    if (state == u"reload failed")
        return Groups::data(someGroups()).withError(failed());
    // Reached by "loading" and also by a name that matches none above, so a misspelled state in a
    // table row would quietly test the first load.
    return Groups::loading();
}

// The delegate of row `index` of a list view (a ListView or an HScroll).
QQuickItem* itemAt(QQuickItem* list, int index)
{
    // Stays null when the list is null or the call fails. itemAtIndex also gives null for a row
    // whose delegate is not created yet, so callers that have just opened a page must wait for it.
    QQuickItem* item = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The tests share one fixture, which is reset before each of them, and each end-to-end test opens
// its own window over it. What a test needs from the service (follows, a failing route) is set up
// before the window opens, so that the page's first reads already see it.
class TestExploreScreen : public QObject {
    Q_OBJECT

    // Makes the demo user follow the first `count` artists of the catalog, in order.
    QList<qint64> follow(int count)
    {
        QList<qint64> ids;
        QJsonArray body;
        for (int i = 0; i < count; ++i) {
            // The ids count up from 101: follow(3) sends 101, 102 and 103. The same order is
            // returned, so a test can compare the first tile with the first id.
            ids.append(101 + i);
            body.append(101 + i);
        }
        // The request goes straight to the service under a session of its own, without a window.
        // Call this before opening the page, or the page may read the list before the follows are
        // in it.
        const SessionTokens session = openSession(*m_fixture->service);
        const auto [status, reply] = m_fixture->service->send(
            "POST", QStringLiteral("/wp-json/lirafon/v1/follows/artists/bulk"),
            QJsonDocument(QJsonObject{{QStringLiteral("term_ids"), body}}).toJson(),
            {{"Authorization", "Bearer " + session.access.toUtf8()}});
        // A refusal is only logged and the ids are returned all the same; the test then fails
        // later, on the row it expects. QVERIFY cannot be used here, as it returns without a
        // value.
        if (status != 200)
            qWarning() << "following failed" << status << reply;
        return ids;
    }

    // Opens /explore and waits for its groups.
    std::unique_ptr<CatalogWindow> openExplore(QSize size = {1280, 860})
    {
        auto window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/explore"), size);
        // Waits up to ten seconds for the list of groups, then returns the window even if it never
        // came. Tests whose page shows a failure or no groups build CatalogWindow themselves,
        // since here they would wait out the whole time.
        if (!QTest::qWaitFor([&window] { return window->find(QStringLiteral("exploreGroups")) != nullptr; }, 10000))
            qWarning() << "the explore groups did not show";
        window->settle();
        return window;
    }

    // Null while the delegate does not exist, so after a new navigation wait on this with
    // QTRY_VERIFY before using the result.
    QQuickItem* group(CatalogWindow& window, int index) { return itemAt(window.find(QStringLiteral("exploreGroups")), index); }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    // Qt Test runs this before each test function and again before each row of its table. The
    // tests leave their follows and failing routes behind and rely on it for a fresh start.
    void init() { m_fixture->reset(); }

    void pageViewFollowsTheGroupsHolder_data()
    {
        QTest::addColumn<QString>("groups");
        QTest::addColumn<int>("view");
        QTest::newRow("first load") << QStringLiteral("loading") << int(ExploreScreenState::Skeleton);
        QTest::newRow("groups") << QStringLiteral("groups") << int(ExploreScreenState::Groups);
        QTest::newRow("no groups") << QStringLiteral("no groups") << int(ExploreScreenState::Empty);
        QTest::newRow("failed") << QStringLiteral("failed") << int(ExploreScreenState::Failure);
        // With no groups to keep on screen, a retry looks like the first load, while a reload over
        // groups leaves them in place.
        QTest::newRow("retry after a failure") << QStringLiteral("retrying") << int(ExploreScreenState::Skeleton);
        QTest::newRow("reload keeps the groups") << QStringLiteral("reloading") << int(ExploreScreenState::Groups);
        // The error wins over the groups read earlier, so the view changes here although a running
        // reload would not change it.
        QTest::newRow("a failed reload shows the failure") << QStringLiteral("reload failed") << int(ExploreScreenState::Failure);
    }

    void pageViewFollowsTheGroupsHolder()
    {
        QFETCH(QString, groups);
        QFETCH(int, view);
        QCOMPARE(int(ExploreScreenState::pageViewOf(groupsIn(groups))), view);
    }

    void appBarOnlyOutsideTheDesktopShell_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("appBar");
        QTest::newRow("narrow") << 480.0 << true;
        QTest::newRow("medium") << 800.0 << true;
        // 1023 and 1024 pin the edge: the app bar is there up to 1023 and gone from 1024 on.
        QTest::newRow("just under the desktop") << 1023.0 << true;
        QTest::newRow("desktop") << 1024.0 << false;
        QTest::newRow("wide") << 1440.0 << false;
    }

    void appBarOnlyOutsideTheDesktopShell()
    {
        QFETCH(double, width);
        QFETCH(bool, appBar);
        QCOMPARE(ExploreScreenState::showsAppBar(width), appBar);
    }

    void followedRowByTheNumberFollowed_data()
    {
        QTest::addColumn<int>("count");   // -1: none to show (loading or failed)
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("seeAll");
        QTest::addColumn<int>("tiles");
        QTest::newRow("none to show") << -1 << false << false << 0;
        QTest::newRow("none followed") << 0 << false << false << 0;
        QTest::newRow("one") << 1 << true << false << 1;
        // Six and seven pin the View all rule: it appears only above six artists. The tiles follow
        // the count up to twelve, so 20 followed gives artists 1 to 12 and View all.
        QTest::newRow("six: no View all") << 6 << true << false << 6;
        QTest::newRow("seven: View all") << 7 << true << true << 7;
        QTest::newRow("twelve") << 12 << true << true << 12;
        QTest::newRow("twenty: the first twelve") << 20 << true << true << 12;
    }

    void followedRowByTheNumberFollowed()
    {
        QFETCH(int, count);
        QFETCH(bool, shown);
        QFETCH(bool, seeAll);
        QFETCH(int, tiles);
        // A negative count becomes an empty optional, which is distinct from a list of zero
        // artists, though both hide the row.
        const FollowedRow row = FollowedRow::of(count < 0 ? std::nullopt : std::optional(artistsNumbered(count)));
        QCOMPARE(row.shown, shown);
        QCOMPARE(row.seeAll, seeAll);
        // Comparing whole lists checks the order too: the row must keep the first artists, not
        // just the right number of them.
        QCOMPARE(row.artists, artistsNumbered(tiles));
    }

    void followedArtistsRowByTheNumberFollowed_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("seeAll");
        QTest::addColumn<int>("tiles");
        QTest::newRow("none followed") << 0 << false << 0;
        QTest::newRow("six: no View all") << 6 << false << 6;
        QTest::newRow("seven: View all") << 7 << true << 7;
        QTest::newRow("twenty: twelve tiles") << 20 << true << 12;
    }

    void followedArtistsRowByTheNumberFollowed()
    {
        QFETCH(int, count);
        QFETCH(bool, seeAll);
        QFETCH(int, tiles);
        const QList<qint64> followed = follow(count);
        auto window = openExplore();
        // Waits for the read of the followed artists before looking for their row. Without this
        // the "none followed" case could pass merely because the reply had not come yet.
        QTRY_COMPARE(window->requestCount(QStringLiteral("GET"), QStringLiteral("/follows/artists")), 1);
        window->settle();
        QQuickItem* row = window->find(QStringLiteral("exploreFollowedRow"));
        if (count == 0) {
            QVERIFY(!row);
            // The groups start at the top.
            QCOMPARE(group(*window, 0)->y(), 0.0);
            return;
        }
        // The assignment inside the macro is deliberate: the search is repeated until the row
        // exists, and the pointer found last is kept for the checks below.
        QTRY_VERIFY(row = window->find(QStringLiteral("exploreFollowedRow")));
        QCOMPARE(CatalogWindow::find(row, QStringLiteral("sectionHeaderTitle"))->property("text").toString(),
                 text(explore_texts::kFollowedTitle));
        QQuickItem* tilesRow = CatalogWindow::find(row, QStringLiteral("hScroll"));
        QCOMPARE(tilesRow->property("count").toInt(), tiles);
        // The first tile must be the first artist followed, so the page keeps the order of the
        // follows.
        QCOMPARE(itemAt(tilesRow, 0)->property("artist").value<Artist>().id, followed.first());
        QQuickItem* viewAll = CatalogWindow::find(row, QStringLiteral("sectionHeaderSeeAll"));
        QCOMPARE(viewAll != nullptr, seeAll);
        if (seeAll) {
            window->click(viewAll);
            QTRY_COMPARE(window->router()->location(), text(explore_texts::kFollowedLocation));
        }
    }

    // The followed artists arrive after the groups: the list still opens at its first entry, their
    // row, whether the page is new or shown again.
    void opensAtTheFollowedArtists_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("again");
        QTest::newRow("960, first") << 960 << false;
        QTest::newRow("960, again") << 960 << true;
        QTest::newRow("1440, first") << 1440 << false;
        QTest::newRow("1440, again") << 1440 << true;
    }

    void opensAtTheFollowedArtists()
    {
        QFETCH(int, width);
        QFETCH(bool, again);
        follow(8);
        auto window = openExplore({width, 860});
        if (again) {
            // The row must have arrived on the first visit, and the home screen must show before
            // going back; otherwise the second visit would not differ from the first.
            QTRY_VERIFY(window->find(QStringLiteral("exploreFollowedRow")));
            window->open(QStringLiteral("/home"));
            QTRY_VERIFY(window->find(QStringLiteral("homeScreen")));
            window->open(QStringLiteral("/explore"));
        }
        QQuickItem* row = nullptr;
        // Searched for afresh after the navigation, as items from the first visit may no longer
        // exist.
        QTRY_VERIFY(row = window->find(QStringLiteral("exploreFollowedRow")));
        QQuickItem* list = window->find(QStringLiteral("exploreGroups"));
        QTRY_VERIFY(list->property("atYBeginning").toBool());
        // Mapped into the list's own coordinates, 0 means the row touches the top of the visible
        // area. A row added above groups already laid out could otherwise end up scrolled out of
        // sight.
        QCOMPARE(row->mapToItem(list, QPointF(0, 0)).y(), 0.0);
    }

    void failedFollowedArtistsLeaveOnlyTheGroups()
    {
        // Seven followed artists would give a row with View all, so its absence below comes from
        // the failed read and not from an empty list.
        follow(7);
        failRoute(*m_fixture->service, QStringLiteral("/follows/artists"), 500);
        auto window = openExplore();
        // Any number of reads from one up is accepted, so the test does not depend on whether a
        // failed read is repeated.
        QTRY_VERIFY(window->requestCount(QStringLiteral("GET"), QStringLiteral("/follows/artists")) >= 1);
        window->settle();
        QVERIFY(!window->find(QStringLiteral("exploreFollowedRow")));
        // The list counts just the five groups of the demo catalog, so the failed row leaves no
        // empty entry behind.
        QCOMPARE(window->find(QStringLiteral("exploreGroups"))->property("count").toInt(), 5);
    }

    void groupsAndTilesOpenTheirLinks()
    {
        auto window = openExplore();
        // The singers: "Artists" over artist tiles; a tile opens its artist.
        QQuickItem* singers = group(*window, 0);
        QCOMPARE(CatalogWindow::find(singers, QStringLiteral("sectionHeaderTitle"))->property("text").toString(),
                 QStringLiteral("Artists"));
        QVERIFY(!CatalogWindow::find(singers, QStringLiteral("termScrollRow")));
        QQuickItem* artist = itemAt(CatalogWindow::find(singers, QStringLiteral("hScroll")), 1);
        // The artist is copied out before the click, because the navigation may destroy the tile
        // that holds it.
        const Artist tapped = artist->property("artist").value<Artist>();
        window->click(artist);
        QTRY_COMPARE(window->router()->location(), QStringLiteral("/artist/%1").arg(tapped.id));

        window->open(QStringLiteral("/explore"));
        // The page was just opened again, so its delegates may not exist yet; the group is fetched
        // only once this wait succeeds.
        QTRY_VERIFY(group(*window, 1));
        QQuickItem* genres = group(*window, 1);
        QCOMPARE(CatalogWindow::find(genres, QStringLiteral("sectionHeaderTitle"))->property("text").toString(),
                 QStringLiteral("Genres"));
        QVERIFY(!CatalogWindow::find(genres, QStringLiteral("artistScrollRow")));
        QQuickItem* termTile = itemAt(CatalogWindow::find(genres, QStringLiteral("hScroll")), 0);
        const Term term = termTile->property("term").value<Term>();
        QCOMPARE(term.taxonomy, QStringLiteral("genre"));
        window->click(termTile);
        QTRY_COMPARE(window->router()->location(), QStringLiteral("/term/genre/%1").arg(term.id));
        // The link that came with the term must resolve to the very location the tap led to, so
        // the tile and the deeplink rules cannot drift apart.
        QCOMPARE(Deeplink::resolve(term.deeplink), std::optional(window->router()->location()));

        window->open(QStringLiteral("/explore"));
        QTRY_VERIFY(group(*window, 2));
        // View all of a group leads to its taxonomy as a whole, so the expected location has no
        // term id, unlike the tile's above.
        window->click(CatalogWindow::find(group(*window, 2), QStringLiteral("sectionHeaderSeeAll")));
        QTRY_COMPARE(window->router()->location(), QStringLiteral("/taxonomy/mood"));
    }

    void failedReadShowsTheMessageAndItsRetry()
    {
        // Set before the window exists, so the page's very first read fails.
        failRoute(*m_fixture->service, QStringLiteral("/explore"), 500);
        CatalogWindow window(*m_fixture, QStringLiteral("/explore"));
        QQuickItem* failure = nullptr;
        QTRY_VERIFY(failure = window.find(QStringLiteral("exploreFailure")));
        QCOMPARE(CatalogWindow::find(failure, QStringLiteral("cvEmptyStateTitle"))->property("text").toString(),
                 QStringLiteral("خطای سرور"));
        QVERIFY(!window.find(QStringLiteral("exploreGroups")));

        // The route must work again before the tap, or the retry would fail like the first read.
        m_fixture->service->control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/explore")}});
        window.click(CatalogWindow::find(failure, QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY(window.find(QStringLiteral("exploreGroups")));
        QVERIFY(!window.find(QStringLiteral("exploreFailure")));
        // Exactly two reads: the failed one and the one from the tap. A repeat the page made by
        // itself would break this count.
        QCOMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/explore")), 2);
    }

    void pullingPastTheTopReadsTheGroupsAgain()
    {
        auto window = openExplore();
        QCOMPARE(window->requestCount(QStringLiteral("GET"), QStringLiteral("/explore")), 1);
        // Holds back the next reply so that the refresh is still running while the spinner and the
        // groups are checked. Without it the reply could arrive first and the spinner be gone.
        m_fixture->service->control(QStringLiteral("hold"), {{QStringLiteral("path"), QStringLiteral("/explore")}});
        QQuickItem* list = window->find(QStringLiteral("exploreGroups"));
        // Starts at the middle of the list, 60 below its top, in scene coordinates, which are what
        // the mouse events on the view take.
        const QPointF from = list->mapToScene(QPointF(list->width() / 2, 60));
        QQuickView& view = window->window->view();
        QTest::mousePress(&view, Qt::LeftButton, {}, from.toPoint());
        // Twenty moves of 15 with 16 ms before each make a drag of 300 in all, ending where the
        // release below happens. The list sees a gradual pull rather than a single jump.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&view, (from + QPointF(0, 15 * step)).toPoint(), 16);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, (from + QPointF(0, 300)).toPoint(), 16);
        QTRY_COMPARE(window->requestCount(QStringLiteral("GET"), QStringLiteral("/explore")), 2);
        // The groups stay with the indicator until the new reply arrives.
        QTRY_VERIFY(window->find(QStringLiteral("pullToRefreshSpinner")));
        QVERIFY(window->find(QStringLiteral("exploreGroups")));
        // Only now can the second read finish; the spinner must then go while the groups remain.
        m_fixture->service->control(QStringLiteral("release"), {{QStringLiteral("path"), QStringLiteral("/explore")}});
        QTRY_VERIFY(!window->find(QStringLiteral("pullToRefreshSpinner")));
        QVERIFY(window->find(QStringLiteral("exploreGroups")));
    }

    void noGroupsShowTheNoteWithoutTheFollowedRow()
    {
        // Three followed artists would normally show a row, so its absence at the end is due to
        // the empty groups alone.
        follow(3);
        const QJsonObject reply{{QStringLiteral("ok"), true},
                                {QStringLiteral("data"), QJsonObject{{QStringLiteral("groups"), QJsonArray()}}}};
        // The same helper that makes routes fail is used with status 200 to put a successful reply
        // with an empty group list in place of the catalog's.
        failRoute(*m_fixture->service, QStringLiteral("/explore"), 200, QJsonDocument(reply).toJson());
        CatalogWindow window(*m_fixture, QStringLiteral("/explore"));
        QQuickItem* note = nullptr;
        QTRY_VERIFY(note = window.find(QStringLiteral("exploreNoGroups")));
        QCOMPARE(CatalogWindow::find(note, QStringLiteral("cvEmptyStateTitle"))->property("text").toString(), text(explore_texts::kNoGroups));
        // An empty page is not an error, so it has no button, whereas the failure view offers its
        // retry there.
        QVERIFY(!CatalogWindow::find(note, QStringLiteral("cvEmptyStateAction")));
        // The followed artists are read even though the page has no groups. Waiting for that read
        // makes the check for the missing row meaningful.
        QTRY_COMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/follows/artists")), 1);
        window.settle();
        QVERIFY(!window.find(QStringLiteral("exploreFollowedRow")));
    }

    void pageAtThreeWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("appBar");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("narrow") << 480 << true << false;
        QTest::newRow("medium") << 800 << true << false;
        QTest::newRow("desktop") << 1440 << false << true;
    }

    void pageAtThreeWidths()
    {
        QFETCH(int, width);
        QFETCH(bool, appBar);
        QFETCH(bool, desktop);
        auto window = openExplore({width, 860});
        QQuickItem* bar = window->find(QStringLiteral("exploreAppBar"));
        // The search gives null when the bar is absent, so one comparison covers both the widths
        // with it and the desktop without it.
        QCOMPARE(bar != nullptr, appBar);
        QQuickItem* genres = group(*window, 1);
        QQuickItem* tile = itemAt(CatalogWindow::find(genres, QStringLiteral("hScroll")), 0);
        // On the desktop the tiles share the group's width: with a group 1080 wide, (1080 - 80) /
        // 5 gives 200 each. Below that a tile stays 132 wide whatever the window.
        QCOMPARE(tile->width(), desktop ? (genres->width() - 80) / 5 : 132.0);
        // The tiles run left to right: the first at the left inset.
        QCOMPARE(tile->mapToItem(genres, QPointF(0, 0)).x(), 16.0);
    }

private:
    // Made once in initTestCase and kept until cleanupTestCase. The windows are built on it and
    // are local to their tests, so they are gone before it is released.
    std::unique_ptr<HandlerFixture> m_fixture;
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it, or the meta-object code would be missing at link time.
LIRAFON_TEST_MAIN(TestExploreScreen)
#include "tst_explore_screen.moc"
