// Pull to refresh driven by real mouse drags, and the paged post grid in a real window over the
// fake service: its columns by width, skeleton, failure and retry, empty list, header, card taps,
// the next pages asked for while the cards do not fill the view (each once, so a failing page
// does not loop) and near the end, a failed page kept and asked again on the next scroll, and the
// list started over by a pull.
#include "../qml_window.h"
#include "../../data/repositories/request_log.h"
#include "client_harness.h"

#include "app_holders.h"
#include "providers/post_list_controller.h"
#include "core/router/deeplink.h"
#include "widgets/card_size.h"
#include "widgets/grid_cells.h"

#include <QAbstractItemModel>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The 40 rows of 50 make 2000 of content in the 600-high window the tests open, so there are 1400
// to scroll. onRefreshRequested only counts and leaves refreshing alone, so a pull is judged
// without any load behind it.
constexpr char kPullQml[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
Item {
    property int requests: 0
    property bool refreshing: false
    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        model: 40
        delegate: Rectangle { required property int index; width: ListView.view.width; height: 50; color: index % 2 ? "#333" : "#555" }
    }
    PullToRefresh {
        anchors.fill: list
        flickable: list
        refreshing: parent.refreshing
        onRefreshRequested: parent.requests++
    }
}
)";

// A grid of the posts by date (or the given query) with the two-column flag, and a header when
// asked for.
QByteArray gridQml(const QString& query = QStringLiteral("CatalogKeys.postList(\"date\", [], \"\", \"\")"),
                   bool twoColumnsOnNarrow = true, bool withHeader = false)
{
    // The three values go in with one multi-argument arg() call, so a percent sign inside the
    // query text is not taken for a later placeholder. The flag and the header become bare QML
    // words: true or false, and the component's id or null.
    return QStringLiteral(R"(
import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
Item {
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    readonly property string emptyText: PagedPostGridTexts.empty
    Component {
        id: header
        Rectangle { objectName: "gridHeaderContent"; implicitHeight: 60; color: "teal" }
    }
    PagedPostGrid {
        anchors.fill: parent
        query: %1
        twoColumnsOnNarrow: %2
        header: %3
    }
}
)")
        .arg(query, twoColumnsOnNarrow ? "true" : "false", withHeader ? "header" : "null")
        .toUtf8();
}

// The pages of /posts the service was asked for, in order.
QStringList postPagesAsked(FakeServiceProcess& service)
{
    // Only the exact path /posts counts, and a request without a page parameter adds nothing.
    // Repeated pages stay in the list, which is how the tests see a retry or a page asked twice.
    QStringList pages;
    for (const SeenRequest& request : seenRequests(service)) {
        if (request.path != u"/posts")
            continue;
        for (const auto& [key, value] : request.query) {
            if (key == u"page")
                pages.append(value);
        }
    }
    return pages;
}

// The log expected when each page was asked for once and in order: 3 gives "1", "2", "3", and 0
// gives an empty list.
QStringList pagesUpTo(int last)
{
    QStringList pages;
    for (int page = 1; page <= last; ++page)
        pages.append(QString::number(page));
    return pages;
}

// The C++ form of gridQml's default query. The two must stay alike, since the card test reads the
// list through this query and expects the posts the grid is showing.
PostListQuery byDate()
{
    PostListQuery query;
    query.orderby = QStringLiteral("date");
    return query;
}

} // namespace

// One service process serves all the tests, while the client services and the window are made anew
// by each open(). A test sets its holds or failures on the service, opens the QML, then waits on
// the request log or the card count.
class TestPagedPostGrid : public QObject {
    Q_OBJECT

private:
    // Kept from one test to the next; init() puts it back to its starting state.
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;

    FakeServiceProcess& service() { return *m_service; }
    QmlWindow& window() { return *m_window; }
    // Null while the skeleton, the error or the empty note stands in the grid's place, so the
    // tests also use it to check that no cards view exists.
    QQuickItem* view() { return window().find(QStringLiteral("pagedPostGridView")); }
    // Gives 0 instead of failing when there is no view yet, so a test can poll it from the moment
    // the window opens.
    int cards() { return view() ? view()->property("count").toInt() : 0; }

    void open(const QByteArray& qml, QSize size = QSize(800, 900))
    {
        // The services come first because the window is built with their overrides. cleanup() has
        // already dropped the previous window by then, so no window outlives the services it was
        // given.
        m_services = startClientServices();
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        QVERIFY(window().show(qml, size));
    }

    // Drags with the mouse from `from` by `by`, in small steps as a hand would.
    void drag(QPointF from, QPointF by)
    {
        // Twenty moves 16 ms apart, then the release at the end point: a drag of 300 goes 15 at a
        // time and takes about a third of a second. The offset is a QPointF, so dividing by the
        // step count keeps fractions.
        QQuickView& view = window().view();
        QTest::mousePress(&view, Qt::LeftButton, {}, from.toPoint());
        constexpr int kSteps = 20;
        for (int step = 1; step <= kSteps; ++step)
            QTest::mouseMove(&view, (from + by * step / kSteps).toPoint(), 16);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, (from + by).toPoint(), 16);
    }

    void scrollToEnd()
    {
        // originY is added because a view's content need not begin at 0. With origin 0, content
        // 3000, bottom margin 16 and height 900, the end is 2116. The position is set at once,
        // with no flick, and the view must already exist.
        QQuickItem* grid = view();
        const double end = grid->property("originY").toDouble() + grid->property("contentHeight").toDouble()
                         + grid->property("bottomMargin").toDouble() - grid->height();
        grid->setProperty("contentY", end);
    }

private slots:
    void initTestCase()
    {
        // Started once for the whole class; the holders are registered before any test opens a
        // window.
        m_service = startServiceForClients();
        registerAllHolders();
    }

    // Each test counts its requests from nothing and expects only its own holds, failures and page
    // sizes, so whatever the last one left must go first.
    void init() { resetService(service()); }

    void cleanup()
    {
        // The window goes before the services because its container was built from their
        // overrides. Qt Test also runs this after a failed test, so the next open() starts with
        // both empty.
        m_window.reset();
        m_services.reset();
    }

    void pullPastTheTopAsksForARefresh_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("fromTheTop");
        QTest::addColumn<int>("requests");
        // The distances 300 and 40 lie on either side of the pull that counts as a refresh. The
        // last row repeats the long distance away from the top, so distance alone cannot be what
        // triggers it.
        QTest::newRow("a long pull from the top") << 300.0 << true << 1;
        QTest::newRow("a short pull from the top") << 40.0 << true << 0;
        QTest::newRow("a long drag below the top scrolls back") << 300.0 << false << 0;
    }

    void pullPastTheTopAsksForARefresh()
    {
        QFETCH(double, distance);
        QFETCH(bool, fromTheTop);
        QFETCH(int, requests);
        open(kPullQml, QSize(400, 600));
        QQuickItem* list = window().find(QStringLiteral("list"));
        // 600 is well inside the 1400 that can be scrolled, and twice the drag of 300, so the drag
        // itself does not bring the list to its top.
        if (!fromTheTop)
            list->setProperty("contentY", 600);
        QVERIFY(!window().find(QStringLiteral("pullToRefreshIndicator")));
        drag(QPointF(200, 100), QPointF(0, distance));
        // Compared without waiting: the request must have been signalled by the time the mouse is
        // released, not after the list has sprung back.
        QCOMPARE(window().root()->property("requests").toInt(), requests);
        // The list springs back over several frames, so this one waits. The indicator must then be
        // gone, because nothing set refreshing after the pull.
        QTRY_COMPARE(list->property("verticalOvershoot").toDouble(), 0.0);
        QVERIFY(!window().find(QStringLiteral("pullToRefreshIndicator")));
    }

    void theIndicatorStaysWhileRefreshing()
    {
        open(kPullQml, QSize(400, 600));
        // No drag here: the property alone must bring the indicator to its resting place, 16 below
        // the top, and clearing it must take the indicator away without a wait.
        window().root()->setProperty("refreshing", true);
        QQuickItem* indicator = window().find(QStringLiteral("pullToRefreshIndicator"));
        QVERIFY(indicator);
        QCOMPARE(indicator->y(), 16.0);
        QVERIFY(window().find(QStringLiteral("pullToRefreshSpinner")));
        window().root()->setProperty("refreshing", false);
        QVERIFY(!window().find(QStringLiteral("pullToRefreshIndicator")));
    }

    void columnsFollowTheWindowAndTheFlag_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("twoColumnsOnNarrow");
        QTest::addColumn<int>("columns");
        // The widths include 16 of margin on each side. Without the flag the columns are the inner
        // width over 190, rounded down: 448 / 190 gives 2 and 268 / 190 gives 1. With the flag,
        // 1000 still gives 2 where the division would give 5.
        QTest::newRow("480 with the flag") << 480 << true << 2;
        QTest::newRow("1000 with the flag") << 1000 << true << 2;
        QTest::newRow("1000 without the flag: 968 / 190") << 1000 << false << 5;
        // An inner width of 1140 is exactly six times 190 and already follows the division despite
        // the flag, so this row would catch a boundary off by one.
        QTest::newRow("1140 inside the margins") << 1140 + 32 << true << 6;
        // The inner 2368 over 190 would give 12, so this row checks the upper limit.
        QTest::newRow("never more than 7") << 2400 << true << 7;
        QTest::newRow("480 without the flag: 448 / 190") << 480 << false << 2;
        QTest::newRow("300 without the flag") << 300 << false << 1;
    }

    void columnsFollowTheWindowAndTheFlag()
    {
        QFETCH(int, width);
        QFETCH(bool, twoColumnsOnNarrow);
        QFETCH(int, columns);
        open(gridQml(QStringLiteral("CatalogKeys.postList(\"date\", [], \"\", \"\")"), twoColumnsOnNarrow), QSize(width, 900));
        // The view that carries the cells exists only once the first page has arrived.
        QTRY_VERIFY(cards() > 0);
        const GridCells cells = qvariant_cast<GridCells>(view()->property("cells"));
        QCOMPARE(cells.columns, columns);
        // The columns share what is left after the margins and the gaps of 12 between them: at 480
        // with two columns, (480 - 32 - 12) / 2 = 218; at 1000 with five, (968 - 48) / 5 = 184.
        QCOMPARE(cells.cellWidth, (width - 32 - 12.0 * (columns - 1)) / columns);
        QCOMPARE(cells.cellHeight, CvCardSize::postCellHeight(cells.cellWidth));
    }

    void aSkeletonThenTheCardsThatOpenTheirPosts()
    {
        // Holding the first answer keeps the grid in its loading state for as long as the checks
        // need. The log shows a held request on arrival, so a size of 1 means the grid has asked
        // and is waiting.
        service().control(QStringLiteral("hold"), {{QStringLiteral("path"), QStringLiteral("/posts")}, {QStringLiteral("times"), 1}});
        open(gridQml());
        QTRY_COMPARE(postPagesAsked(service()).size(), 1);
        QVERIFY(window().find(QStringLiteral("pagedPostGridSkeleton")));
        QVERIFY(!view());
        service().control(QStringLiteral("release"), {{QStringLiteral("path"), QStringLiteral("/posts")}});
        QTRY_VERIFY(cards() > 0);
        QVERIFY(!window().find(QStringLiteral("pagedPostGridSkeleton")));
        // More pages remain: the spinner stands below the last row.
        QVERIFY(window().find(QStringLiteral("pagedPostGridMore"), false)->property("visible").toBool());

        // Read from the window's own container, so this is the list behind the grid, and its first
        // post is expected to be the first tile found. value() relies on the wait above for loaded
        // cards.
        const PostCard first = window().container().read(postListProvider(byDate())).value().items.first();
        QQuickItem* tile = window().find(QStringLiteral("postCardTile"));
        window().click(tile);
        QCOMPARE(window().container().read(routerProvider)->location(), Deeplink::resolve(first.deeplink).value());
    }

    void aFailureOffersARetry()
    {
        // Set before the window opens, so the very first page fails and there are no cards to
        // keep.
        failRoute(service(), QStringLiteral("/posts"), 500);
        open(gridQml());
        QTRY_VERIFY(window().find(QStringLiteral("pagedPostGridError")));
        QCOMPARE(window().find(QStringLiteral("cvEmptyStateTitle"))->property("text").toString(), QStringLiteral("خطای سرور"));
        QVERIFY(!view());
        // The failure must be lifted before the click, or the retry would fail as well.
        service().control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/posts")}});
        window().click(QStringLiteral("cvEmptyStateAction"));
        QTRY_VERIFY(cards() > 0);
        QVERIFY(!window().find(QStringLiteral("pagedPostGridError")));
        // The failed request is logged too, so one failure and one retry make two entries. No page
        // 2 follows, since the first page already fills this window.
        QCOMPARE(postPagesAsked(service()), (QStringList{"1", "1"}));
    }

    void anEmptyListShowsItsNoteWithoutRetryOrHeader()
    {
        // A category with no posts gives a successful answer with no items, which must not look
        // like a failure. The header is passed in on purpose, to show that it is left out.
        open(gridQml(QStringLiteral("CatalogKeys.postList(\"date\", [\"category:999999\"], \"\", \"\")"), true, true));
        QTRY_VERIFY(window().find(QStringLiteral("pagedPostGridEmpty")));
        QCOMPARE(window().find(QStringLiteral("cvEmptyStateTitle"))->property("text").toString(),
                 window().root()->property("emptyText").toString());
        QCOMPARE(window().root()->property("emptyText").toString(), QStringLiteral("چیزی برای نمایش نیست"));
        QVERIFY(!window().find(QStringLiteral("cvEmptyStateAction")));
        QVERIFY(!window().find(QStringLiteral("gridHeaderContent")));
        QVERIFY(!view());
    }

    void theHeaderStandsAboveTheCards()
    {
        open(gridQml(QStringLiteral("CatalogKeys.postList(\"date\", [], \"\", \"\")"), true, true), QSize(800, 900));
        QTRY_VERIFY(cards() > 0);
        // Lets the layout finish, as the positions below are compared exactly.
        window().settle();
        QQuickItem* header = window().find(QStringLiteral("gridHeaderContent"));
        QVERIFY(header);
        QQuickItem* tile = window().find(QStringLiteral("postCardTile"));
        const QPointF headerAt = header->mapToItem(view(), QPointF(0, 0));
        // The header starts under the top margin of 16 and spans the full 800, without the side
        // margins the cards have. The first card follows straight after its 60, at 76.
        QCOMPARE(headerAt, QPointF(0, 16));
        QCOMPARE(header->width(), 800.0);
        QCOMPARE(tile->mapToItem(view(), QPointF(0, 0)).y(), 16.0 + 60);
    }

    void shortPagesLoadEachNextPageOnceUntilTheViewFills()
    {
        constexpr int kPerPage = 2;
        // Two posts a page in a window seven columns wide: a single row takes four pages, so the
        // grid has to ask several times before the view is full.
        service().control(QStringLiteral("short-pages"), {{QStringLiteral("path"), QStringLiteral("/posts")}, {QStringLiteral("per_page"), kPerPage}});
        open(gridQml(), QSize(1440, 900));
        QTRY_VERIFY(view() && view()->property("filled").toBool());
        // A few more frames ask for nothing more.
        window().settle();
        window().settle();
        const QStringList asked = postPagesAsked(service());
        // Comparing with the run 1 to n catches a skipped, repeated or reordered page without
        // fixing how many pages this card height needs.
        QCOMPARE(asked, pagesUpTo(int(asked.size())));
        QCOMPARE(cards(), kPerPage * int(asked.size()));
        // One page fewer would not have filled the view.
        const GridCells cells = qvariant_cast<GridCells>(view()->property("cells"));
        // The rows there were before the last page, rounded up: with 16 cards in 7 columns, (16 -
        // 2 + 6) / 7 = 2.
        const int rowsBefore = (cards() - kPerPage + cells.columns - 1) / cells.columns;
        const double spinnerBand = 16 + 22 + 16;
        // If this sum did not fit, the last page was asked for needlessly. For two rows of height
        // h it comes to 2h + 126, which must be within the view's height.
        QVERIFY(16 + rowsBefore * (cells.cellHeight + 16) + spinnerBand + 40 - 16 <= view()->height());
    }

    void aFailedPageInAViewNotFilledIsAskedAgainOnlyOnAScroll()
    {
        service().control(QStringLiteral("short-pages"), {{QStringLiteral("path"), QStringLiteral("/posts")}, {QStringLiteral("per_page"), 2}});
        // The first page is held so that the failure can be set while it is on its way. Page 2 is
        // asked for as soon as page 1 leaves the view unfilled, too soon to set the failure after
        // that.
        service().control(QStringLiteral("hold"), {{QStringLiteral("path"), QStringLiteral("/posts")}, {QStringLiteral("times"), 1}});
        open(gridQml(), QSize(1440, 900));
        QTRY_COMPARE(postPagesAsked(service()).size(), 1);
        // The held request still gets its two posts once released; the failure meets the next one,
        // page 2.
        failRoute(service(), QStringLiteral("/posts"), 500);
        service().control(QStringLiteral("release"), {{QStringLiteral("path"), QStringLiteral("/posts")}});
        QTRY_COMPARE(cards(), 2);
        QTRY_COMPARE(postPagesAsked(service()), (QStringList{"1", "2"}));
        // The view is still not filled, so a grid that asked again on every frame would show
        // further requests here.
        for (int frame = 0; frame < 5; ++frame)
            window().settle();
        QCOMPARE(postPagesAsked(service()), (QStringList{"1", "2"}));
        QCOMPARE(cards(), 2);
        QVERIFY(window().find(QStringLiteral("pagedPostGridMore")));

        service().control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/posts")}});
        // A short drag up moves the content and asks again.
        drag(QPointF(700, 500), QPointF(0, -60));
        // Once page 2 succeeds the grid goes on to later pages until the view fills, so the count
        // has no upper limit; only the third entry, the repeated page 2, is certain.
        QTRY_VERIFY(postPagesAsked(service()).size() >= 3);
        QCOMPARE(postPagesAsked(service()).at(2), QStringLiteral("2"));
        QTRY_VERIFY(cards() >= 4);
    }

    void aFailedNextPageKeepsTheCardsAndIsAskedAgainOnTheNextScroll()
    {
        open(gridQml(), QSize(800, 900));
        QTRY_COMPARE(cards(), 30);
        window().settle();
        // Thirty cards already fill this window, so page 2 waits for a scroll and the failure
        // below can be set in time.
        QCOMPARE(postPagesAsked(service()), (QStringList{"1"}));
        failRoute(service(), QStringLiteral("/posts"), 500);
        scrollToEnd();
        QTRY_COMPARE(postPagesAsked(service()), (QStringList{"1", "2"}));
        for (int frame = 0; frame < 5; ++frame)
            window().settle();
        QCOMPARE(cards(), 30);
        QVERIFY(window().find(QStringLiteral("pagedPostGridMore")));
        QCOMPARE(postPagesAsked(service()), (QStringList{"1", "2"}));

        service().control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/posts")}});
        // A move of 10 is enough: the view stays near its end, and it is the change of position
        // that asks for the page again.
        view()->setProperty("contentY", view()->property("contentY").toDouble() - 10);
        QTRY_VERIFY(cards() >= 60);
        // Only the first three are compared, because page 3 may already have been asked for while
        // the view is still near the end.
        QCOMPARE(postPagesAsked(service()).mid(0, 3), (QStringList{"1", "2", "2"}));
    }

    void aPullStartsTheListOver()
    {
        open(gridQml(), QSize(800, 900));
        QTRY_COMPARE(cards(), 30);
        scrollToEnd();
        QTRY_VERIFY(cards() >= 60);
        // The cards added by page 2 moved the end further down, so it takes a second scroll to
        // reach page 3. The pages hold 30, 30 and 14 posts, 74 in all.
        scrollToEnd();
        // The demo catalog's three pages.
        QTRY_COMPARE(cards(), 74);
        QVERIFY(!window().find(QStringLiteral("pagedPostGridMore")));
        // The resting position at the top is a margin above the origin. The pull must start there,
        // or the drag would only scroll the list back.
        view()->setProperty("contentY", view()->property("originY").toDouble() - view()->property("topMargin").toDouble());
        // Set before the drag, so the refresh is caught in flight and the old cards can be checked
        // under the spinner.
        service().control(QStringLiteral("hold"), {{QStringLiteral("path"), QStringLiteral("/posts")}, {QStringLiteral("times"), 1}});
        const qsizetype asked = postPagesAsked(service()).size();
        drag(QPointF(400, 200), QPointF(0, 400));
        QTRY_COMPARE(postPagesAsked(service()).size(), asked + 1);
        QCOMPARE(postPagesAsked(service()).last(), QStringLiteral("1"));
        // The cards stay under the indicator until the first page arrives again.
        QVERIFY(window().find(QStringLiteral("pullToRefreshSpinner")));
        QCOMPARE(cards(), 74);
        service().control(QStringLiteral("release"), {{QStringLiteral("path"), QStringLiteral("/posts")}});
        // Back to 30, not 74 or 104: the new first page replaces the whole list, and the later
        // pages have to be scrolled for again.
        QTRY_COMPARE(cards(), 30);
        QVERIFY(!window().find(QStringLiteral("pullToRefreshIndicator")));
    }
};

LIRAFON_TEST_MAIN(TestPagedPostGrid)
#include "tst_paged_post_grid.moc"
