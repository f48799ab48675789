// The router's stack: go, push, pop, branch switches, refresh and the redirect's limits; and the
// back-and-forward history that follows it.
#include "test_environment.h"

#include "core/router/nav_history.h"
#include "core/router/router.h"

#include <QSignalSpy>

using namespace lirafon;

namespace {

// Pages come bottom first, so the last entry is the page on top. A page opened by pushPage
// contributes an empty string, so the result always has as many entries as the stack.
QStringList locations(const Router& router)
{
    QStringList result;
    for (const RouterPage& page : router.stack())
        result.append(page.location);
    return result;
}

// Ids tell whether pages were kept or built again, which locations cannot: two pages may share a
// location and still differ in id.
QList<quint64> ids(const Router& router)
{
    QList<quint64> result;
    for (const RouterPage& page : router.stack())
        result.append(page.id);
    return result;
}

} // namespace

// The navigating slots each build their own router, so no stack carries over from one test to the
// next. A slot ending in _data fills the table for the slot of the same name, which then runs once
// per row.
class TestRouter : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheSplashScreen()
    {
        // The braces stand where later tests pass the redirect function, so this router navigates
        // without one.
        Router router({});
        QCOMPARE(locations(router), QStringList{"/splash"});
        QCOMPARE(router.stack().first().screen, QStringLiteral("SplashScreen"));
        QVERIFY(!router.canPop());
    }

    void goBuildsTheStackOfTheLocation()
    {
        Router router({});
        // The map travels beside the location and ends up in the properties of the top page; the
        // location itself stays free of it.
        router.go(QStringLiteral("/auth/otp"), QVariantMap{{"mobile", "0912"}});
        // The parent page is laid beneath although only the child was asked for, which is what
        // gives pop somewhere to go.
        QCOMPARE(locations(router), (QStringList{"/auth", "/auth/otp"}));
        QCOMPARE(router.stack().last().properties.value("mobile").toString(), QStringLiteral("0912"));
        QVERIFY(router.canPop());
        router.pop();
        QCOMPARE(router.location(), QStringLiteral("/auth"));
    }

    void goKeepsThePagesBothStacksShare()
    {
        Router router({});
        router.go(QStringLiteral("/auth"));
        // The id is copied out before the next navigation, since the stack read afterwards is
        // already the new one.
        const quint64 signIn = router.stack().first().id;
        router.go(QStringLiteral("/auth/forgot?email=a%40b.ir"));
        QCOMPARE(router.stack().first().id, signIn);
        router.go(QStringLiteral("/home"));
        const quint64 shell = router.stack().first().id;
        router.go(QStringLiteral("/library?tab=tracks"));
        // Home and library are branches inside one shell page, so going from one to the other
        // changes the branch and the location but leaves the single page with its id.
        QCOMPARE(ids(router), QList<quint64>{shell});
        QCOMPARE(router.currentBranch(), 3);
        QCOMPARE(router.location(), QStringLiteral("/library?tab=tracks"));
    }

    void pushPutsOnlyTheLocationsPageOnTop()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        router.push(QStringLiteral("/tickets/5"));
        // No parent page is slipped in between, unlike go, which laid "/auth" beneath "/auth/otp".
        QCOMPARE(locations(router), (QStringList{"/home", "/tickets/5"}));
        QCOMPARE(router.stack().last().screen, QStringLiteral("TicketDetailScreen"));
        QVERIFY(!router.shellShown());
        router.push(QStringLiteral("/tickets/5"));
        QCOMPARE(router.stack().size(), 3);
        // Pushing a location already on top stacks a second page with its own id; locations are
        // therefore no key to a page.
        QVERIFY(router.stack()[1].id != router.stack()[2].id);
    }

    void aPushedScreenIsAPageWithoutALocation()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        router.push(QStringLiteral("/post/7"));
        // Here the screen is named directly and no location is resolved, so the page can only be
        // recognised by its screen, properties and id.
        router.pushPage(QStringLiteral("VideoPlayerScreen"), QVariantMap{{"title", "t"}});
        router.pushPage(QStringLiteral("VideoPlayerScreen"));
        QCOMPARE(router.stack().size(), 4);
        QCOMPARE(router.stack()[2].screen, QStringLiteral("VideoPlayerScreen"));
        QCOMPARE(router.stack()[2].properties.value("title").toString(), QStringLiteral("t"));
        QVERIFY(router.stack()[2].location.isEmpty());
        QVERIFY(router.stack()[2].id != router.stack()[3].id);
        // Alone, unless asked to keep the shell's navigation around it.
        QCOMPARE(router.stack()[2].frame, PageFrame::bare);
        router.pushPage(QStringLiteral("DownloadFolderScreen"), QVariantMap{{"folderId", 3}}, true);
        QCOMPARE(router.stack().last().frame, PageFrame::chromed);
        QVERIFY(router.stack().last().location.isEmpty());
        router.pop();
        // The location stays the page's below it, and back pops the screens one by one.
        QCOMPARE(router.location(), QStringLiteral("/post/7"));
        router.pop();
        // Five pages stood at the peak: home, the post, two players and the folder screen. Two
        // pops leave three, with one player still on top.
        QCOMPARE(router.stack().size(), 3);
        router.pop();
        QCOMPARE(locations(router), (QStringList{"/home", "/post/7"}));
        router.push(QStringLiteral("/post/8"));
        QCOMPARE(router.location(), QStringLiteral("/post/8"));
    }

    void aPushedBranchLocationShowsTheShellOnThatBranchUntilPopped()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        router.push(QStringLiteral("/library?tab=playlists"));
        QVERIFY(router.shellShown());
        QCOMPARE(router.currentBranch(), 3);
        // The branch takes over the pushed location with its query, and the check after the pop
        // shows that this outlives the page.
        QCOMPARE(router.branchLocation(3), QStringLiteral("/library?tab=playlists"));
        router.pop();
        QCOMPARE(router.currentBranch(), 0);
        QCOMPARE(router.location(), QStringLiteral("/home"));
        // The library branch is kept as it was left.
        QCOMPARE(router.branchLocation(3), QStringLiteral("/library?tab=playlists"));
    }

    void switchingBranchesKeepsWhereEachWasLeft()
    {
        Router router({});
        router.go(QStringLiteral("/search?q=pop"));
        router.switchBranch(1);
        // Branch 1 has not been visited yet, so it opens at its own starting location.
        QCOMPARE(router.location(), QStringLiteral("/explore"));
        // A switch swaps the branch within the shell page; it does not stack a page that pop would
        // have to undo.
        QCOMPARE(router.stack().size(), 1);
        router.switchBranch(2);
        QCOMPARE(router.location(), QStringLiteral("/search?q=pop"));
        // With the second argument true the branch drops the place it was left at and returns to
        // its starting location.
        router.switchBranch(2, true);
        QCOMPARE(router.location(), QStringLiteral("/search"));
        // The query's value has to leave the branch's properties as well, or the screen would
        // still be handed the old search text.
        QVERIFY(!router.branches().at(2).toMap().value("properties").toMap().contains("q"));
    }

    void popDoesNothingOnTheLastPage()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        // The spy is attached after go, so that it counts only what pop emits.
        QSignalSpy changes(&router, &Router::changed);
        router.pop();
        QCOMPARE(changes.size(), 0);
        QCOMPARE(router.location(), QStringLiteral("/home"));
    }

    // The way out of the shown page: back to the page beneath, home from a page alone outside the
    // shell (the router's own view included), and nothing on the shell itself.
    void leaveGoesBackOrHome_data()
    {
        // The columns must keep the order of the values streamed into each row. An empty "pushed"
        // means that nothing is pushed before leaving.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<QString>("after");
        QTest::newRow("pushed over the shell") << "/explore" << "/post/5" << "/explore";
        QTest::newRow("pushed over a page") << "/settings" << "/devices" << "/settings";
        QTest::newRow("alone") << "/settings" << "" << "/home";
        QTest::newRow("unknown location") << "/nowhere" << "" << "/home";
        QTest::newRow("a branch") << "/explore" << "" << "/explore";
    }

    void leaveGoesBackOrHome()
    {
        QFETCH(QString, opened);
        QFETCH(QString, pushed);
        QFETCH(QString, after);
        Router router({});
        router.go(opened);
        if (!pushed.isEmpty())
            router.push(pushed);
        const qsizetype depth = router.stack().size();
        QSignalSpy changes(&router, &Router::changed);
        router.leave();
        QCOMPARE(router.location(), after);
        // The condition groups as (after == opened and nothing pushed) ? 0 : 1. Only the row "a
        // branch" expects silence; "pushed over the shell" also ends where it opened, but its pop
        // counts as one change.
        QCOMPARE(changes.size(), after == opened && pushed.isEmpty() ? 0 : 1);
        if (!pushed.isEmpty())
            QCOMPARE(router.stack().size(), depth - 1);
    }

    // Removing a page: from beneath others (whose rows, and so views, stay), from the top (a pop),
    // the only page (kept, as pop keeps it) and one already gone.
    void removeTakesOutOnePageWhereverItStands()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        router.push(QStringLiteral("/player"));
        router.push(QStringLiteral("/post/42"));
        // A copy of the ids for home, player and post, in that order; the checks below need them
        // after the pages have gone.
        const QList<quint64> before = ids(router);
        QSignalSpy removed(router.pages(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(router.pages(), &QAbstractItemModel::rowsInserted);

        // The id is handed over as a double, which holds whole numbers exactly up to 2^53.
        router.remove(double(before[1]));
        QCOMPARE(locations(router), (QStringList{"/home", "/post/42"}));
        QCOMPARE(ids(router), (QList<quint64>{before[0], before[2]}));
        QCOMPARE(removed.size(), 1);
        // Argument 1 of rowsRemoved is the first removed row: the player stood at row 1, between
        // home and the post.
        QCOMPARE(removed.first().at(1).toInt(), 1);
        // No insertion means that the post's row was kept, not taken out and put back.
        QCOMPARE(inserted.size(), 0);

        router.remove(double(before[1]));
        QCOMPARE(ids(router), (QList<quint64>{before[0], before[2]}));

        router.remove(double(before[2]));
        QCOMPARE(locations(router), QStringList{"/home"});
        router.remove(double(before[0]));
        QCOMPARE(locations(router), QStringList{"/home"});
    }

    void showsTheRoutersOwnViewForUnknownLocations()
    {
        Router router({});
        router.go(QStringLiteral("/nowhere?x=1"));
        QCOMPARE(router.stack().size(), 1);
        QCOMPARE(router.stack().first().screen, QString::fromLatin1(Router::kNotFoundView));
        QCOMPARE(router.stack().first().properties.value("location").toString(), QStringLiteral("/nowhere?x=1"));
    }

    void followsTheRedirectOnEveryNavigation()
    {
        // Declared before the router and captured by reference, so it outlives the router and the
        // test can change the redirect's answer later.
        QString signInArea = QStringLiteral("/onboarding");
        Router router([&signInArea](const QString& path) -> std::optional<QString> {
            // An empty optional lets the navigation stand. Paths under "/auth" pass whatever the
            // area is, which is why the push of "/auth" below is not redirected.
            if (path == signInArea || path.startsWith(QLatin1String("/auth")))
                return std::nullopt;
            return signInArea;
        });
        // Nothing has navigated yet, so the redirect already applies to the location the router
        // starts on.
        QCOMPARE(router.location(), QStringLiteral("/onboarding"));
        router.go(QStringLiteral("/home"));
        router.push(QStringLiteral("/auth"));
        QCOMPARE(locations(router), (QStringList{"/onboarding", "/auth"}));
        // A redirected push replaces the stack.
        router.push(QStringLiteral("/post/12"));
        QCOMPARE(locations(router), QStringList{"/onboarding"});
        // Refresh runs the redirect again where the router stands.
        signInArea = QStringLiteral("/auth");
        // "/onboarding" no longer equals the area, so the redirect now answers "/auth" for the
        // place where the router stands.
        router.refresh();
        QCOMPARE(locations(router), QStringList{"/auth"});
    }

    void refreshLeavesTheStackWhenTheRedirectStays()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        router.push(QStringLiteral("/post/3"));
        const QList<quint64> before = ids(router);
        router.refresh();
        QCOMPARE(ids(router), before);
    }

    void stopsAfterFiveRedirects_data()
    {
        QTest::addColumn<int>("chain");
        QTest::addColumn<bool>("loop");
        QTest::newRow("five redirects") << 5 << false;
        QTest::newRow("six redirects") << 6 << true;
        QTest::newRow("a cycle") << 1000 << true;
    }

    void stopsAfterFiveRedirects()
    {
        QFETCH(int, chain);
        QFETCH(bool, loop);
        // "/post/N" leads to "/post/N+1" until N reaches the chain's length.
        Router router([chain](const QString& path) -> std::optional<QString> {
            if (!path.startsWith(QLatin1String("/post/")))
                return std::nullopt;
            // Skips the six characters of "/post/", so "/post/3" gives 3.
            const int step = path.mid(6).toInt();
            if (step >= chain)
                return std::nullopt;
            return QStringLiteral("/post/%1").arg(step + 1);
        });
        router.go(QStringLiteral("/post/0"));
        if (loop) {
            QCOMPARE(router.stack().first().screen, QString::fromLatin1(Router::kRedirectLoopView));
        } else {
            // With a chain of 5 the steps run 0 to 1, up to 4 to 5, which is five redirects; at 5
            // the function lets the location stand. A chain of 6 needs one more and ends on the
            // loop view.
            QCOMPARE(router.location(), QStringLiteral("/post/%1").arg(chain));
            QCOMPARE(router.stack().first().screen, QStringLiteral("PostDetailScreen"));
        }
    }

    void historyReturnsToTheDetailPageThatBackLeft()
    {
        Router router({});
        router.go(QStringLiteral("/library?tab=tracks"));
        // The history is attached after the first navigation, so it begins with the library as the
        // page to return to.
        NavHistory history(router);
        router.push(QStringLiteral("/post/12"));
        QVERIFY(history.canGoBack());
        QVERIFY(!history.canGoForward());
        history.back();
        QCOMPARE(router.location(), QStringLiteral("/library?tab=tracks"));
        QVERIFY(history.canGoForward());
        // The library is the only page left on the stack, so there is nothing further to go back
        // to.
        QVERIFY(!history.canGoBack());
        history.forward();
        QCOMPARE(router.location(), QStringLiteral("/post/12"));
        // Going forward uses up the entry, and the push it causes is not taken for a new page that
        // clears the list.
        QVERIFY(history.forwardStack().isEmpty());
        QVERIFY(history.canGoBack());
    }

    void historyForgetsForwardWhenAnotherPageOpens()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        NavHistory history(router);
        router.push(QStringLiteral("/post/1"));
        router.push(QStringLiteral("/artist/2"));
        history.back();
        history.back();
        // Pages are appended as they are left: the artist first, then the post. The last entry is
        // thus the page left most recently.
        QCOMPARE(history.forwardStack(), (QStringList{"/artist/2", "/post/1"}));
        router.push(QStringLiteral("/playlist/3"));
        QVERIFY(!history.canGoForward());
    }

    void historyKeepsForwardAcrossBranchSwitches()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        NavHistory history(router);
        router.push(QStringLiteral("/post/1"));
        history.back();
        // A switch changes the router's location just as a push does, yet it must not count as
        // opening another page.
        router.switchBranch(1);
        router.switchBranch(3);
        QCOMPARE(history.forwardStack(), QStringList{"/post/1"});
    }

    void historyBackWithNothingToPopChangesNothing()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        NavHistory history(router);
        QSignalSpy changes(&history, &NavHistory::changed);
        history.back();
        QCOMPARE(changes.size(), 0);
        QVERIFY(history.forwardStack().isEmpty());
    }

    void historyForwardKeepsTheQueryOfTheLocation()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        NavHistory history(router);
        router.push(QStringLiteral("/library?tab=playlists"));
        history.back();
        QCOMPARE(router.location(), QStringLiteral("/home"));
        // The stored entry is the whole location, so replaying it restores the tab and the branch
        // together.
        history.forward();
        QCOMPARE(router.location(), QStringLiteral("/library?tab=playlists"));
        QCOMPARE(router.currentBranch(), 3);
    }

    void historyStopsFollowingOnceDisposed()
    {
        Router router({});
        router.go(QStringLiteral("/home"));
        NavHistory history(router);
        router.push(QStringLiteral("/post/1"));
        history.back();
        history.dispose();
        router.push(QStringLiteral("/post/2"));
        // While following, this push would have cleared the list, as in the test where another
        // page opens. The entry that remains shows that the history no longer listens.
        QCOMPARE(history.forwardStack(), QStringList{"/post/1"});
        // The router does have a page to pop here, home beneath the post, but a disposed history
        // does not offer it.
        QVERIFY(!history.canGoBack());
    }
};

// The class with Q_OBJECT lives in this source file, so the moc output has to be included here,
// after its definition.
LIRAFON_TEST_MAIN(TestRouter)
#include "tst_router.moc"
