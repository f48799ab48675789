// The see-all page end to end in the client's root view, signed in as the demo user: its title and
// order from the link, the category chips (a chip sends its term, "all" none, a chip list that
// fails leaves the grid), the next pages of short pages asked for once each until the view fills,
// a failed page kept and asked again on the next scroll, and an empty list.
#include "../catalog_window.h"
#include "../../data/repositories/request_log.h"
#include "client_harness.h"

#include "providers/catalog_providers.h"
#include "data/models/catalog_keys.h"
#include "features/explore/explore_texts.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>
#include <functional>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The query items of each /posts request since the reset, oldest first.
QList<QueryItems> postRequests(FakeServiceProcess& service)
{
    // Only the exact path counts, so requests for the chips or other data do not disturb the
    // number of list requests.
    QList<QueryItems> posts;
    for (const SeenRequest& request : seenRequests(service)) {
        if (request.path == u"/posts")
            posts.append(request.query);
    }
    return posts;
}

QStringList pagesAsked(FakeServiceProcess& service)
{
    // Repeats are kept, one entry for each request, so a second page that fails and is asked for
    // again reads "1", "2", "2".
    QStringList pages;
    for (const QueryItems& request : postRequests(service))
        pages.append(valueOf(request, QStringLiteral("page")));
    return pages;
}

} // namespace

// Drives the see-all page in a real window against the fake service, and judges it both by the
// items on screen and by the requests the service logged. A test opens a location, waits with the
// QTRY macros until the page has settled, and then reads the log through postRequests() or
// pagesAsked(). The fixture lives for the whole class and is reset before each test, while the
// window is built by open() and destroyed after each test. A route that is to fail on the first
// load must be set to fail before open(), because the page sends its requests as it opens.
class SeeAllScreenTest : public QObject {
    Q_OBJECT

private:
    // The window is built on the fixture, so it has to go first. cleanupTestCase() resets them in
    // that order, and the order of these two members gives the same result on destruction.
    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<CatalogWindow> m_window;

    FakeServiceProcess& service() { return *m_fixture->service; }
    CatalogWindow& window() { return *m_window; }
    // Looked up afresh on each call, as the view may not exist yet or may have been replaced. With
    // no view cards() is 0, which lets a QTRY wait poll it from the start.
    QQuickItem* grid() { return window().find(QStringLiteral("pagedPostGridView")); }
    int cards() { return grid() ? grid()->property("count").toInt() : 0; }
    QString text(const QString& name)
    {
        // A missing item gives an empty string, the same as an item without text, so an expected
        // title must not be empty to prove that the item is there.
        QQuickItem* item = window().find(name);
        return item ? item->property("text").toString() : QString();
    }

    void open(const QString& location, QSize size = {1280, 860})
    {
        m_window = std::make_unique<CatalogWindow>(*m_fixture, location, size);
    }

    // The chips as shown, first to last, with whether each is selected.
    QList<std::pair<QString, bool>> chips()
    {
        QList<std::pair<QString, bool>> shown;
        // No strip gives an empty list and not a failure, so a test can poll until the chips
        // appear.
        QQuickItem* strip = window().find(QStringLiteral("seeAllChips"));
        if (!strip)
            return shown;
        QList<QQuickItem*> found;
        // A std::function and not a plain lambda, because the walk calls itself by name.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            // The prefix also matches the strip "seeAllChips" and the label "seeAllChipLabel". The
            // class check leaves only the rectangles, which are the chips themselves.
            if (item->objectName().startsWith(QStringLiteral("seeAllChip")) && item->inherits("QQuickRectangle"))
                found.append(item);
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(strip);
        // In the right-to-left layout the first chip is the rightmost.
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() > b->x(); });
        for (QQuickItem* chip : found)
            shown.append({CatalogWindow::find(chip, QStringLiteral("seeAllChipLabel"), false)->property("text").toString(),
                          chip->property("selected").toBool()});
        return shown;
    }

    QQuickItem* chipLabelled(const QString& label)
    {
        QQuickItem* strip = window().find(QStringLiteral("seeAllChips"));
        std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
            // The text sits on the label, but the caller wants the chip, so the label's parent is
            // returned. The search stops at the first label with this text, and gives null if
            // there is none.
            if (item->objectName() == u"seeAllChipLabel" && item->property("text").toString() == label)
                return item->parentItem();
            for (QQuickItem* child : item->childItems()) {
                if (QQuickItem* chip = walk(child))
                    return chip;
            }
            return nullptr;
        };
        return strip ? walk(strip) : nullptr;
    }

    void scrollToEnd()
    {
        // The end is where the last row and the bottom margin touch the lower edge. With originY
        // 0, a content height of 3000, a margin of 20 and a view 800 high, contentY becomes 2220.
        QQuickItem* view = grid();
        view->setProperty("contentY", view->property("originY").toDouble() + view->property("contentHeight").toDouble()
                                          + view->property("bottomMargin").toDouble() - view->height());
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase()
    {
        m_window.reset();
        m_fixture.reset();
    }
    void init() { m_fixture->reset(); }
    void cleanup() { m_window.reset(); }

    void theLinkGivesTitleAndOrder_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("orderby");
        QTest::newRow("no parameters") << "/list" << QString::fromUtf8(explore_texts::kSeeAllTitle) << "date";
        // The title is percent-encoded in the link and has to reach the page decoded.
        QTest::newRow("popular with a title") << "/list?source=popular&title=%D9%BE%D8%B1%D8%B7%D8%B1%D9%81%D8%AF%D8%A7%D8%B1"
                                              << "پرطرفدار" << "views";
        QTest::newRow("random") << "/list?source=random" << QString::fromUtf8(explore_texts::kSeeAllTitle) << "rand";
    }

    void theLinkGivesTitleAndOrder()
    {
        QFETCH(QString, location);
        QFETCH(QString, title);
        QFETCH(QString, orderby);
        open(location);
        // Waits until the first page is on screen, so that its request is surely in the log before
        // the log is counted.
        QTRY_VERIFY(cards() > 0);
        QCOMPARE(text(QStringLiteral("seeAllTitle")), title);
        const QList<QueryItems> posts = postRequests(service());
        QCOMPARE(posts.size(), 1);
        QCOMPARE(valueOf(posts.first(), QStringLiteral("orderby")), orderby);
        QVERIFY(!has(posts.first(), QStringLiteral("terms")));
    }

    void aChipSendsItsTermAndAllSendsNone()
    {
        open(QStringLiteral("/list?source=popular"));
        QTRY_VERIFY(cards() > 0);
        // The chips load apart from the posts. More than one chip means that the categories have
        // come and not just "all".
        QTRY_VERIFY(chips().size() > 1);
        const auto shown = chips();
        QCOMPARE(shown.first(), (std::pair{QString::fromUtf8(explore_texts::kAllChip), true}));
        for (qsizetype i = 1; i < shown.size(); ++i)
            QVERIFY(!shown.at(i).second);

        const QString category = shown.at(1).first;
        window().click(chipLabelled(category));
        // Exactly one more request: the first list, then the list of the chosen category.
        QTRY_COMPARE(postRequests(service()).size(), 2);
        const QueryItems chosen = postRequests(service()).last();
        QVERIFY(valueOf(chosen, QStringLiteral("terms")).startsWith(QStringLiteral("category:")));
        QCOMPARE(valueOf(chosen, QStringLiteral("orderby")), QStringLiteral("views"));
        // Cuts off the nine characters of "category:", so "category:501" leaves "501".
        const QString id = valueOf(chosen, QStringLiteral("terms")).mid(int(qstrlen("category:")));
        const Paged<Term> categories = window().container().read(termsProvider(QStringLiteral("category"))).value();
        // The chip's label alone does not prove that the right term was sent, so the id in the
        // request is checked against the first category the client holds.
        QCOMPARE(QString::number(categories.items.first().id), id);
        QCOMPARE(chips().at(1).second, true);
        QCOMPARE(chips().first().second, false);
        QTRY_VERIFY(cards() > 0);

        window().click(chipLabelled(QString::fromUtf8(explore_texts::kAllChip)));
        // No new request is awaited here, because the test does not demand that going back to
        // "all" asks the service again. It checks the selection, the cards and the grid's query
        // instead.
        window().settle();
        QCOMPARE(chips().first().second, true);
        QTRY_VERIFY(cards() > 0);
        // "All" shows the list without terms again; no request ever carried another term.
        for (const QueryItems& request : postRequests(service()))
            QVERIFY(!has(request, QStringLiteral("terms")) || valueOf(request, QStringLiteral("terms")) == QStringLiteral("category:") + id);
        QCOMPARE(window().find(QStringLiteral("pagedPostGrid"))->property("query").value<PostListQuery>().terms, QStringList());
    }

    void aFailedChipListLeavesTheGrid()
    {
        // Set before the window opens, since the chips are asked for as soon as the page is shown.
        failRoute(service(), QStringLiteral("/taxonomies/category/terms"), 500);
        open(QStringLiteral("/list"));
        QTRY_VERIFY(cards() > 0);
        // Without this wait the missing strip would prove nothing: it is also missing before the
        // failed request has been made.
        QTRY_VERIFY(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/taxonomies/category/terms")).size() > 0);
        window().settle();
        QVERIFY(!window().find(QStringLiteral("seeAllChips")));
        QVERIFY(!window().find(QStringLiteral("pagedPostGridError")));
    }

    void shortPagesLoadEachNextPageOnceUntilTheViewFills()
    {
        // Two posts to a page are far too few for a window of this size, so the grid must go on
        // loading without any scroll.
        service().control(QStringLiteral("short-pages"), {{QStringLiteral("path"), QStringLiteral("/posts")}, {QStringLiteral("per_page"), 2}});
        open(QStringLiteral("/list"), {1440, 900});
        QTRY_VERIFY(grid() && grid()->property("filled").toBool());
        // Extra frames after the view has filled, so that a surplus request would show up in the
        // log before it is read.
        window().settle();
        window().settle();
        const QStringList asked = pagesAsked(service());
        QVERIFY(asked.size() > 2);
        // The request at index i must be for page i + 1, which rules out skipped, repeated and
        // reordered pages at once. Four requests must read 1, 2, 3, 4 and give 8 cards.
        for (qsizetype i = 0; i < asked.size(); ++i)
            QCOMPARE(asked.at(i), QString::number(i + 1));
        QCOMPARE(cards(), 2 * int(asked.size()));
    }

    void aFailedSecondPageKeepsTheCardsAndIsAskedAgainOnTheNextScroll()
    {
        open(QStringLiteral("/list"), {800, 860});
        QTRY_COMPARE(cards(), 30);
        // The first page is settled before the route is made to fail, so the failure can only hit
        // the second page.
        window().settle();
        failRoute(service(), QStringLiteral("/posts"), 500);
        scrollToEnd();
        QTRY_COMPARE(pagesAsked(service()), (QStringList{"1", "2"}));
        // The view still rests at its end during these frames. A grid that retried by itself would
        // send page 2 again here.
        for (int frame = 0; frame < 5; ++frame)
            window().settle();
        QCOMPARE(pagesAsked(service()), (QStringList{"1", "2"}));
        QCOMPARE(cards(), 30);
        // The indicator for further pages stays, as the list has not come to its end.
        QVERIFY(window().find(QStringLiteral("pagedPostGridMore")));

        service().control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/posts")}});
        // The retry hangs on a scroll, and setting contentY to the value it already has would
        // change nothing, so the view is moved by 10 pixels.
        grid()->setProperty("contentY", grid()->property("contentY").toDouble() - 10);
        // The retried page arrives; the next may follow at once, the view still being near its end.
        QTRY_VERIFY(cards() >= 60);
        // Only the first three requests are compared, since page 3 may already have followed the
        // retried page.
        QCOMPARE(pagesAsked(service()).mid(0, 3), (QStringList{"1", "2", "2"}));
    }

    void anEmptyFirstPageShowsItsNoteWithoutRetry()
    {
        QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject catalog = QJsonDocument::fromJson(file.readAll()).object();
        // The window starts on another page with the full catalog. The posts are emptied only
        // then, and the list is reached by navigating within the same window.
        open(QStringLiteral("/home"));
        catalog.insert(QStringLiteral("posts"), QJsonArray());
        m_fixture->serve(QStringLiteral("catalog"), catalog);
        window().open(QStringLiteral("/list"));
        QTRY_VERIFY(window().find(QStringLiteral("pagedPostGridEmpty")));
        QCOMPARE(text(QStringLiteral("cvEmptyStateTitle")), QStringLiteral("چیزی برای نمایش نیست"));
        // An empty list is a valid answer and not a failure, so there is no button to ask again.
        QVERIFY(!window().find(QStringLiteral("cvEmptyStateAction")));
    }
};

LIRAFON_TEST_MAIN(SeeAllScreenTest)
#include "tst_see_all_screen.moc"
