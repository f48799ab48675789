// The search page end to end in the client's root view, signed in as the demo user over the demo
// catalog, with the clock moved by hand: the pause in typing before a search, submitting, picking,
// clearing, the route's query, the desktop top field, the type chips, the results kept for each
// query and type, a failure kept until its retry, and the idle view's recent and trending searches.
#include "../catalog_window.h"
#include "../../data/repositories/request_log.h"
#include "client_harness.h"

#include "features/search/search_texts.h"

#include <chrono>
#include <functional>

using namespace lirafon;
using namespace lirafon::test;
using namespace std::chrono_literals;

namespace {

// The searches sent since the reset, oldest first, each as its query and type.
QList<std::pair<QString, QString>> searchesSent(FakeServiceProcess& service)
{
    // The log is read anew on each call, so the polling macros can wait on the result. The path
    // must match exactly, which keeps reads of /search/recent and /search/trending out of the
    // list.
    QList<std::pair<QString, QString>> sent;
    for (const SeenRequest& request : seenRequests(service)) {
        if (request.method == u"GET" && request.path == u"/search")
            sent.append({valueOf(request.query, QStringLiteral("q")), valueOf(request.query, QStringLiteral("type"))});
    }
    return sent;
}

QList<SeenRequest> recentDeletes(FakeServiceProcess& service)
{
    // Whole requests are returned because the tests look at the query: a delete of one search
    // carries its term, and a delete of all carries none.
    QList<SeenRequest> deletes;
    for (const SeenRequest& request : seenRequests(service)) {
        if (request.method == u"DELETE" && request.path == u"/search/recent")
            deletes.append(request);
    }
    return deletes;
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

using Searches = QList<std::pair<QString, QString>>;

} // namespace

// Each test opens a window over the shared fixture, acts on it as a user would, and then checks
// both the page and the requests the service has seen. Time for the typing pause moves only by
// clock().advance(), while replies arrive in real time and are waited for with the QTRY macros.
class SearchScreenTest : public QObject {
    Q_OBJECT

private:
    // Made once for the whole class and reset before each test.
    std::unique_ptr<HandlerFixture> m_fixture;
    // Built on *m_fixture, so it must be destroyed first. Declaring it after the fixture gives
    // that order as well, as members are destroyed in reverse.
    std::unique_ptr<CatalogWindow> m_window;

    FakeServiceProcess& service() { return *m_fixture->service; }
    CatalogWindow& window() { return *m_window; }
    ManualClock& clock() { return *m_fixture->clock; }

    // Builds a new window, in place of the last one. To change the route inside the running
    // window, tests call window().open() instead, which keeps the page's state.
    void open(const QString& location = QStringLiteral("/search"), QSize size = {1280, 860})
    {
        m_window = std::make_unique<CatalogWindow>(*m_fixture, location, size);
    }

    QQuickItem* screen() { return window().find(QStringLiteral("searchScreen")); }
    QQuickItem* input() { return CatalogWindow::find(window().find(QStringLiteral("searchField")), QStringLiteral("cvSearchFieldInput")); }
    // Reads as empty while there is no input, so it can be polled before the page is up.
    QString fieldText() { return input() ? input()->property("text").toString() : QString(); }
    // Reads the query that the page's state has applied, which may differ from the field: text
    // still waiting for the typing pause is in the field alone. The search page must be on view,
    // since screen() is used unchecked.
    QString activeQuery() { return screen()->property("search").value<QObject*>()->property("activeQuery").toString(); }
    bool idleShown() { return window().find(QStringLiteral("searchIdle")) != nullptr; }
    bool resultsShown() { return window().find(QStringLiteral("searchResults")) != nullptr; }
    // Counts every read of the recent searches in the test, the one made on opening included.
    // Expected values therefore start at 1 and grow by one for each reread.
    int recentReads() { return window().requestCount(QStringLiteral("GET"), QStringLiteral("/search/recent")); }

    void typeIntoField(const QString& typed)
    {
        // Keys go to the focused item, so the input takes focus first. Typing adds to the text
        // already there: "b", "a", "r", "a" in four calls leaves "bara".
        input()->forceActiveFocus();
        window().window->type(typed);
    }

    // A few frames, in which nothing asked for should happen.
    void someFrames()
    {
        // A QTRY check passes as soon as its value fits, so it cannot show that nothing more
        // happens. These rounds give an unwanted request or view time to appear before a plain
        // check.
        for (int frame = 0; frame < 5; ++frame)
            window().settle();
    }

    // The shown items of that name inside `inside`, in the visual tree's order.
    static QList<QQuickItem*> allNamed(QQuickItem* inside, const QString& name)
    {
        QList<QQuickItem*> found;
        // A std::function, because the lambda calls itself by name.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            // A hidden item ends the walk for its whole subtree. A null root gives an empty list,
            // so callers can pass the result of a failed find.
            if (!item || !item->isVisible())
                return;
            if (item->objectName() == name)
                found.append(item);
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(inside);
        return found;
    }

    QStringList recentChips()
    {
        // Empty both when there are no chips and when the idle view is not shown.
        QStringList terms;
        for (QQuickItem* chip : allNamed(window().find(QStringLiteral("searchIdle")), QStringLiteral("searchRecentChip")))
            terms.append(chip->property("term").toString());
        return terms;
    }

    QQuickItem* recentChip(const QString& term)
    {
        // Gives null until the chip exists, so a test can poll for it while the list loads. The
        // list is walked anew each time, as a reread may replace the chips.
        for (QQuickItem* chip : allNamed(window().find(QStringLiteral("searchIdle")), QStringLiteral("searchRecentChip"))) {
            if (chip->property("term").toString() == term)
                return chip;
        }
        return nullptr;
    }

    QQuickItem* trendingRow(const QString& term)
    {
        for (QQuickItem* row : allNamed(window().find(QStringLiteral("searchIdle")), QStringLiteral("searchTrendingTerm"))) {
            if (row->property("term").toString() == term)
                return row;
        }
        return nullptr;
    }

    QQuickItem* typeChip(const QString& label)
    {
        // Chips are matched by the text they show, taken from search_texts, and not by the type
        // they send: the albums label leads to "albums" in the request.
        for (QQuickItem* chip : allNamed(window().find(QStringLiteral("searchTypeChips")), QStringLiteral("searchTypeChip"))) {
            if (chip->property("label").toString() == label)
                return chip;
        }
        return nullptr;
    }

    QString selectedChip()
    {
        // The first selected chip decides; an empty string means that none is.
        for (QQuickItem* chip : allNamed(window().find(QStringLiteral("searchTypeChips")), QStringLiteral("searchTypeChip"))) {
            if (chip->property("selected").toBool())
                return chip->property("label").toString();
        }
        return {};
    }

    // Submits the text as the field's search action does.
    void submit(const QString& typed)
    {
        // Replaces the whole text, where typeIntoField() would add to it. A test can so submit one
        // query after another without clearing the field.
        input()->setProperty("text", typed);
        input()->forceActiveFocus();
        window().window->key(Qt::Key_Return);
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase()
    {
        // The window goes before the fixture it was built on, even if a test left one behind.
        m_window.reset();
        m_fixture.reset();
    }
    // The request log starts empty here, which is what lets the tests compare whole lists and
    // exact counts.
    void init() { m_fixture->reset(); }
    void cleanup() { m_window.reset(); }

    void oneLetterStaysIdleAndSendsNothing()
    {
        open();
        typeIntoField(QStringLiteral("a"));
        // Five times the pause of 400 ms, so the silence comes from the query's length and not
        // from a wait cut short.
        clock().advance(2000ms);
        someFrames();
        QVERIFY(idleShown());
        QVERIFY(!resultsShown());
        QVERIFY(window().find(QStringLiteral("searchTitle")));
        QVERIFY(searchesSent(service()).isEmpty());
    }

    void twoLettersAreSearchedOnlyOnceTypingHasPausedFor400ms()
    {
        open();
        typeIntoField(QStringLiteral("ab"));
        // One millisecond short of the pause: nothing may be sent yet.
        clock().advance(399ms);
        someFrames();
        QVERIFY(searchesSent(service()).isEmpty());
        QVERIFY(idleShown());

        // 399 + 1 = 400 ms, the exact end of the pause, and the search goes out with the default
        // type "all".
        clock().advance(1ms);
        QTRY_COMPARE(searchesSent(service()), (Searches{{"ab", "all"}}));
        // Takes the first search in the log. If there were none, the empty request would fail the
        // page check below.
        const SeenRequest sent = [this] {
            for (const SeenRequest& request : seenRequests(service())) {
                if (request.path == u"/search")
                    return request;
            }
            return SeenRequest();
        }();
        QCOMPARE(valueOf(sent.query, QStringLiteral("page")), QStringLiteral("1"));
        QVERIFY(resultsShown());
        QVERIFY(!window().find(QStringLiteral("searchTitle")));
        QVERIFY(window().find(QStringLiteral("searchBackButton")));
        QVERIFY(window().find(QStringLiteral("searchTypeChips")));
        // Typing does not read the recent searches again.
        QCOMPARE(recentReads(), 1);
    }

    void typingFasterThanThePauseSearchesOnlyWhenItStops()
    {
        open();
        for (const QString& letter : {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("r"), QStringLiteral("a")}) {
            typeIntoField(letter);
            // Each letter comes 300 ms after the last, 1200 ms in all, and still nothing is sent:
            // every letter starts the pause again.
            clock().advance(300ms);
            someFrames();
        }
        QVERIFY(searchesSent(service()).isEmpty());
        // 300 ms have passed since the last letter, so 100 more complete its 400. One search
        // carries the whole word, and none was sent for "ba" or "bar".
        clock().advance(100ms);
        QTRY_COMPARE(searchesSent(service()), (Searches{{"bara", "all"}}));
    }

    void aSubmitAppliesAtOnceAndReadsTheRecentSearchesAgain_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Searches>("sent");
        QTest::addColumn<bool>("idle");
        // Spaces around the word are cut before it is sent. In the next row a single letter is
        // submitted but is too short to search, so the idle view stays.
        QTest::newRow("a word between spaces") << " word " << Searches{{"word", "all"}} << false;
        QTest::newRow("one letter") << "a" << Searches{} << true;
    }

    void aSubmitAppliesAtOnceAndReadsTheRecentSearchesAgain()
    {
        QFETCH(QString, typed);
        QFETCH(Searches, sent);
        QFETCH(bool, idle);
        open();
        // The read made on opening has to be logged first; otherwise the second read could not be
        // put down to the submit.
        QTRY_COMPARE(recentReads(), 1);
        typeIntoField(typed);
        // The clock does not move between typing and Return, so a search sent now cannot come from
        // the typing pause.
        window().window->key(Qt::Key_Return);
        QTRY_COMPARE(recentReads(), 2);
        QTRY_COMPARE(searchesSent(service()), sent);
        // A single letter becomes the active query too, although it is not searched.
        QCOMPARE(activeQuery(), typed.trimmed());
        // The pause the typing started was cancelled by the submit.
        clock().advance(1000ms);
        someFrames();
        QCOMPARE(searchesSent(service()), sent);
        QCOMPARE(idleShown(), idle);
        QCOMPARE(resultsShown(), !idle);
    }

    void clearingReturnsToTheIdleView_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("the field's cross") << "cvSearchFieldClear";
        QTest::newRow("the back button") << "searchBackButton";
    }

    void clearingReturnsToTheIdleView()
    {
        QFETCH(QString, control);
        open();
        submit(QStringLiteral("باران"));
        QTRY_VERIFY(resultsShown());
        // The submit's own reread is waited for, so that the third read below belongs to the
        // clearing.
        QTRY_COMPARE(recentReads(), 2);
        window().click(control);
        QTRY_VERIFY(idleShown());
        QCOMPARE(fieldText(), QString());
        QCOMPARE(activeQuery(), QString());
        QVERIFY(window().find(QStringLiteral("searchTitle")));
        QVERIFY(!window().find(QStringLiteral("searchBackButton")));
        QVERIFY(!window().find(QStringLiteral("searchTypeChips")));
        // Clearing rereads the recent searches: one read on opening, one on the submit, one now.
        QTRY_COMPARE(recentReads(), 3);
    }

    void theNoResultsViewClearsTheSearch()
    {
        open();
        // Matches nothing in the demo catalog, so the reply has no entries.
        submit(QStringLiteral("zzzz"));
        QTRY_VERIFY(window().find(QStringLiteral("searchNoResults")));
        QCOMPARE(window().find(QStringLiteral("searchNoResultsTitle"))->property("text").toString(),
                 text(search_texts::kNoResultsTitle));
        // The button has to empty the field as well as the query, or the old text would stay above
        // the idle view.
        window().click(QStringLiteral("searchClearButton"));
        QTRY_VERIFY(idleShown());
        QCOMPARE(fieldText(), QString());
    }

    void aPickedTermShowsItsResultsAtOnce_data()
    {
        QTest::addColumn<bool>("recent");
        QTest::addColumn<QString>("term");
        QTest::newRow("a recent search") << true << "مهتاب";
        QTest::newRow("a trending search") << false << "باران";
    }

    void aPickedTermShowsItsResultsAtOnce()
    {
        QFETCH(bool, recent);
        QFETCH(QString, term);
        open();
        // Both lists arrive after the page opens, so the chip or row is waited for before it is
        // clicked.
        QTRY_VERIFY(recent ? recentChip(term) != nullptr : trendingRow(term) != nullptr);
        if (recent) {
            QQuickItem* chip = recentChip(term);
            // A recent chip holds two targets, its term and its cross. The click goes to the term,
            // as a click elsewhere could delete the search.
            window().click(CatalogWindow::find(chip, QStringLiteral("searchRecentChipTerm")));
        } else {
            window().click(trendingRow(term));
        }
        // The clock has not moved, so a picked term skips the typing pause.
        QTRY_COMPARE(searchesSent(service()), (Searches{{term, "all"}}));
        QCOMPARE(fieldText(), term);
        QTRY_VERIFY(window().find(QStringLiteral("searchResultList")));
    }

    void theRouteQueryStartsTheSearch_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("field");
        QTest::addColumn<Searches>("sent");
        // The query is percent-encoded with a space at each end. The field shows it decoded and
        // trimmed, and the same text is searched.
        QTest::newRow("a query") << "/search?q=%20%D8%A8%D8%A7%D8%B1%D8%A7%D9%86%20" << "باران" << Searches{{"باران", "all"}};
        QTest::newRow("spaces only") << "/search?q=%20%20%20" << "" << Searches{};
        QTest::newRow("empty") << "/search?q=" << "" << Searches{};
        // One letter fills the field but is not searched, the same limit as for typed text.
        QTest::newRow("one letter") << "/search?q=a" << "a" << Searches{};
    }

    void theRouteQueryStartsTheSearch()
    {
        QFETCH(QString, location);
        QFETCH(QString, field);
        QFETCH(Searches, sent);
        open(location);
        // Rows that expect no search pass this line at once; the frames and the second comparison
        // are what test them.
        QTRY_COMPARE(searchesSent(service()), sent);
        someFrames();
        QCOMPARE(searchesSent(service()), sent);
        QCOMPARE(fieldText(), field);
        QCOMPARE(resultsShown(), !sent.isEmpty());
    }

    void aNewRouteQueryReplacesTheQueryAndNoneKeepsIt()
    {
        open(QStringLiteral("/search?q=%D8%A8%D8%A7%D8%B1%D8%A7%D9%86"));
        QTRY_COMPARE(searchesSent(service()).size(), 1);
        // A new query in the route replaces the old one in the same window and is searched without
        // a pause.
        window().open(QStringLiteral("/search?q=%DA%A9%D8%A7%D9%81%D9%87"));
        QTRY_COMPARE(searchesSent(service()), (Searches{{"باران", "all"}, {"کافه", "all"}}));
        QCOMPARE(fieldText(), QStringLiteral("کافه"));

        // A route without a query leaves the field and the active query as they were, and so does
        // one of spaces only, below.
        window().open(QStringLiteral("/search"));
        someFrames();
        QCOMPARE(fieldText(), QStringLiteral("کافه"));
        QCOMPARE(activeQuery(), QStringLiteral("کافه"));
        window().open(QStringLiteral("/search?q=%20"));
        someFrames();
        QCOMPARE(activeQuery(), QStringLiteral("کافه"));
        // Neither of the last two routes sent a search, so the count stays at two.
        QCOMPARE(searchesSent(service()).size(), 2);
    }

    void theTopFieldSearchesForTheTextAsTyped()
    {
        open(QStringLiteral("/home"));
        QQuickItem* top = window().find(QStringLiteral("topSearchField"));
        QVERIFY(top);
        top->forceActiveFocus();
        // In a query string a bare plus is often read as a space. The text passes through the
        // route, so it must be encoded there to arrive as "C++" and not as "C" with spaces.
        top->setProperty("text", QStringLiteral("C++"));
        window().window->key(Qt::Key_Return);
        QTRY_VERIFY(screen());
        QTRY_COMPARE(searchesSent(service()), (Searches{{"C++", "all"}}));
        QCOMPARE(fieldText(), QStringLiteral("C++"));
        QCOMPARE(activeQuery(), QStringLiteral("C++"));
    }

    void theChosenTypeStaysWhenTheQueryChanges()
    {
        open();
        submit(QStringLiteral("باران"));
        QTRY_VERIFY(typeChip(text(search_texts::kAlbums)));
        QCOMPARE(selectedChip(), text(search_texts::kAll));
        // Another type for the same query is a new search; it goes out on the click, without
        // moving the clock.
        window().click(typeChip(text(search_texts::kAlbums)));
        QTRY_COMPARE(searchesSent(service()), (Searches{{"باران", "all"}, {"باران", "albums"}}));
        QCOMPARE(selectedChip(), text(search_texts::kAlbums));

        submit(QStringLiteral("گلدان"));
        QTRY_COMPARE(searchesSent(service()).size(), 3);
        // The new query is sent with "albums": a submit changes the query and leaves the type
        // alone.
        QCOMPARE(searchesSent(service()).last(), (std::pair{QStringLiteral("گلدان"), QStringLiteral("albums")}));
        QCOMPARE(selectedChip(), text(search_texts::kAlbums));
    }

    void aQueryAndTypeAlreadySearchedShowTheirKeptResults()
    {
        open();
        submit(QStringLiteral("باران"));
        QTRY_VERIFY(window().find(QStringLiteral("searchResultList")));
        window().click(typeChip(text(search_texts::kSongs)));
        QTRY_COMPARE(searchesSent(service()).size(), 2);
        // Back to "all", whose results for this query are already kept, so the next count of three
        // includes no request for this click.
        window().click(typeChip(text(search_texts::kAll)));
        submit(QStringLiteral("کافه"));
        QTRY_COMPARE(searchesSent(service()).size(), 3);
        // The first query and type once more. The results must come from what was kept, and the
        // full list below proves that no fourth search was sent.
        submit(QStringLiteral("باران"));
        QTRY_VERIFY(window().find(QStringLiteral("searchResultList")));
        someFrames();
        QCOMPARE(searchesSent(service()), (Searches{{"باران", "all"}, {"باران", "songs"}, {"کافه", "all"}}));
    }

    void aFailedSearchStaysFailedUntilItsRetry()
    {
        open();
        // Set before the submit, so the very first search for this query fails.
        failRoute(service(), QStringLiteral("/search"), 500);
        submit(QStringLiteral("گلدان"));
        QTRY_VERIFY(window().find(QStringLiteral("searchFailure")));
        // From here the service answers again. If the failure shows up once more, it is the kept
        // one and not a new reply.
        service().control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/search")}});

        submit(QStringLiteral("باران"));
        QTRY_VERIFY(window().find(QStringLiteral("searchResultList")));
        submit(QStringLiteral("گلدان"));
        QTRY_VERIFY(window().find(QStringLiteral("searchFailure")));
        someFrames();
        // Two searches only: going back to the failed query did not send it again.
        QCOMPARE(searchesSent(service()), (Searches{{"گلدان", "all"}, {"باران", "all"}}));

        // The retry button is looked up inside the failure view. It sends the same query again,
        // which is the third search, and its results replace the failure.
        window().click(CatalogWindow::find(window().find(QStringLiteral("searchFailure")), QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY(window().find(QStringLiteral("searchResultList")));
        QCOMPARE(searchesSent(service()), (Searches{{"گلدان", "all"}, {"باران", "all"}, {"گلدان", "all"}}));
    }

    void theTopArtistOpensItsPage()
    {
        open();
        submit(QStringLiteral("مهسا دریانورد"));
        QTRY_VERIFY(window().find(QStringLiteral("searchTopResult")));
        QCOMPARE(window().find(QStringLiteral("searchTopResultKind"))->property("text").toString(), text(search_texts::kArtistKind));
        window().click(QStringLiteral("searchTopResult"));
        // The artist's id, 101, ends up in the page's route; the change is waited for because the
        // click only starts it.
        QTRY_COMPARE(window().router()->location(), QStringLiteral("/artist/101"));
    }

    void theTopSongPlaysAlone()
    {
        open();
        submit(QStringLiteral("شب نزدیک"));
        QTRY_VERIFY(window().find(QStringLiteral("searchTopResult")));
        // Read before the click, to compare with the track that plays afterwards.
        const QString title = window().find(QStringLiteral("searchTopResultTitle"))->property("text").toString();
        QVERIFY(title.contains(QStringLiteral("شب نزدیک")));
        window().click(QStringLiteral("searchTopResultPlay"));
        // The queue holds the one song, in contrast to a click on a song row, which queues the
        // whole list.
        QTRY_COMPARE(m_fixture->handler->playQueue().size(), 1);
        QCOMPARE(m_fixture->handler->playQueue().current().title, title);
    }

    void aSongRowPlaysTheWholeListFromItself()
    {
        // At this width songs are track rows, whose title is the item clicked below; the desktop
        // width shows a table instead.
        open(QStringLiteral("/search"), {800, 860});
        submit(QStringLiteral("باران"));
        QTRY_VERIFY(window().find(QStringLiteral("searchSongRow")));
        const QList<QQuickItem*> rows = allNamed(window().find(QStringLiteral("searchResultList")), QStringLiteral("searchSongRow"));
        // With more than two rows, the second is neither the first nor the last, so starting at
        // either end would be noticed.
        QVERIFY(rows.size() > 2);
        window().click(CatalogWindow::find(rows.at(1), QStringLiteral("trackRowTitle")));
        // The queue takes every row's song, and its index points at the clicked one, counted from
        // zero.
        QTRY_COMPARE(m_fixture->handler->playQueue().size(), int(rows.size()));
        QCOMPARE(m_fixture->handler->playQueue().index(), 1);
    }

    void aSongsMoreButtonOpensItsTrackMenu_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("track row") << 800;
        QTest::newRow("desktop track table") << 1440;
    }

    void aSongsMoreButtonOpensItsTrackMenu()
    {
        QFETCH(int, width);
        open(QStringLiteral("/search"), {width, 860});
        submit(QStringLiteral("باران"));
        QTRY_VERIFY(window().find(QStringLiteral("searchSongRow")));
        const QList<QQuickItem*> rows = allNamed(window().find(QStringLiteral("searchResultList")), QStringLiteral("searchSongRow"));
        QVERIFY(rows.size() > 1);
        // The title comes from the song the row was given, so it does not depend on how a row or a
        // table lays out its text.
        const QString title = rows.at(1)->property("song").value<TrackLight>().title;
        window().click(CatalogWindow::find(rows.at(1), QStringLiteral("searchSongMore")));
        // The menu opens as a popup outside the search page, so it is looked up from the window's
        // content item.
        QQuickItem* popups = window().window->view().contentItem();
        QTRY_VERIFY(CatalogWindow::find(popups, QStringLiteral("trackMenuTitle")));
        QCOMPARE(CatalogWindow::find(popups, QStringLiteral("trackMenuTitle"))->property("text").toString(), title);
        // The menu plays nothing by itself.
        QCOMPARE(m_fixture->handler->playQueue().size(), 0);
    }

    void theHintShowsWhileBothListsLoad()
    {
        // Both holds are set before the page opens; set later, the replies might already be in.
        service().control(QStringLiteral("hold"), {{QStringLiteral("path"), QStringLiteral("/search/recent")}});
        service().control(QStringLiteral("hold"), {{QStringLiteral("path"), QStringLiteral("/search/trending")}});
        open();
        // Once both requests are logged and held, the page is known to be waiting, and the hint
        // can be checked without a race.
        QTRY_COMPARE(recentReads(), 1);
        QTRY_COMPARE(window().requestCount(QStringLiteral("GET"), QStringLiteral("/search/trending")), 1);
        QVERIFY(window().find(QStringLiteral("searchHint")));

        // One list is enough to take the hint away, even while the other is still loading.
        service().control(QStringLiteral("release"), {{QStringLiteral("path"), QStringLiteral("/search/trending")}});
        QTRY_VERIFY(!window().find(QStringLiteral("searchHint")));
        QVERIFY(trendingRow(QStringLiteral("باران")));
        QVERIFY(recentChips().isEmpty());

        service().control(QStringLiteral("release"), {{QStringLiteral("path"), QStringLiteral("/search/recent")}});
        // The late list joins the view when its reply is released, in the service's order.
        QTRY_COMPARE(recentChips(), (QStringList{"مهتاب", "پاییز طلایی", "تار"}));
    }

    void theTrendingTermsAreNumberedFromOne()
    {
        open();
        // The last term expected, waited for so that the whole list is there before it is read.
        QTRY_VERIFY(trendingRow(QStringLiteral("کافه")));
        QStringList terms;
        QList<int> ranks;
        for (QQuickItem* row : allNamed(window().find(QStringLiteral("searchIdle")), QStringLiteral("searchTrendingTerm"))) {
            terms.append(row->property("term").toString());
            ranks.append(row->property("rank").toInt());
        }
        // The service's empty term is left out.
        QCOMPARE(terms, (QStringList{"باران", "آرمان", "شب آبی", "پیانو", "ab", "C++ & ۱۰۰%", "کافه"}));
        // Ranks run from 1 to 7 for the seven shown terms, without a gap for the one left out.
        QCOMPARE(ranks, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    }

    void aChipsCrossDeletesItsTermAndClearAllDeletesEvery()
    {
        open();
        QTRY_COMPARE(recentChips(), (QStringList{"مهتاب", "پاییز طلایی", "تار"}));
        // The cross is found inside the chip of this term, as each chip has one of the same name.
        window().click(CatalogWindow::find(recentChip(QStringLiteral("پاییز طلایی")), QStringLiteral("searchRecentChipDelete")));
        QTRY_COMPARE(recentChips(), (QStringList{"مهتاب", "تار"}));
        QCOMPARE(recentDeletes(service()).size(), 1);
        QCOMPARE(valueOf(recentDeletes(service()).first().query, QStringLiteral("term")), QStringLiteral("پاییز طلایی"));
        // The delete is followed by one reread, which makes two with the read on opening.
        QCOMPARE(recentReads(), 2);
        // The cross searches for nothing.
        QVERIFY(searchesSent(service()).isEmpty());

        window().click(QStringLiteral("searchClearRecent"));
        QTRY_VERIFY(recentChips().isEmpty());
        QCOMPARE(recentDeletes(service()).size(), 2);
        // Clearing all uses the same path without a term. The missing term is the whole difference
        // between the two requests, so it is checked and not just the count.
        QVERIFY(!has(recentDeletes(service()).last().query, QStringLiteral("term")));
        QCOMPARE(recentReads(), 3);
    }

    void aFailedDeleteLeavesTheChipsWithoutAMessage()
    {
        open();
        QTRY_COMPARE(recentChips(), (QStringList{"مهتاب", "پاییز طلایی", "تار"}));
        // Set after the chips have arrived, so the read on opening still succeeds.
        failRoute(service(), QStringLiteral("/search/recent"), 500);
        window().click(CatalogWindow::find(recentChip(QStringLiteral("تار")), QStringLiteral("searchRecentChipDelete")));
        QTRY_COMPARE(recentDeletes(service()).size(), 1);
        someFrames();
        // The chip stays, since the delete failed, and no reread follows: the count remains at the
        // one read made on opening.
        QCOMPARE(recentChips(), (QStringList{"مهتاب", "پاییز طلایی", "تار"}));
        QCOMPARE(recentReads(), 1);
        QVERIFY(!window().find(QStringLiteral("cvSnackBar")));
    }
};

LIRAFON_TEST_MAIN(SearchScreenTest)
#include "tst_search_screen.moc"
