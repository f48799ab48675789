// The root navigator and the adaptive shell in a real window: the frame of each width class, the
// branch navigators that keep their pages and scroll positions, the navigation entries, pushed
// pages in their own frame, the plain page of a location whose screen is not built yet, and the
// ways out of every page.
#include "../qml_window.h"
#include "test_environment.h"

#include "core/router/router.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// A scrolling list put into the page of the shown branch.
QObject* addScrollingList(QQuickItem* page)
{
    // The page is handed in as the parent property, which gives anchors.fill an item to fill. The
    // 200 rows of 50 pixels make 10000 pixels of content, so in a window 900 high an offset of
    // 1234 is a real scroll position.
    QObject* list = createQml(*qmlEngine(page),
                              "import QtQuick\nListView { objectName: 'testList'; anchors.fill: parent; model: 200;"
                              " delegate: Rectangle { width: 100; height: 50 } }",
                              {{QStringLiteral("parent"), QVariant::fromValue(page)}})
                        .release();
    // release() gave up the owning pointer, and a visual parent does not delete its children. The
    // QObject parent set here ties the list's life to the page.
    list->setParent(page);
    return list;
}

} // namespace

// Tests start with open(), drive the window by clicks, keys or router calls, and compare the
// router's location with the items found by name. Item pointers taken before a change are compared
// after it, which tells a kept page from one built anew.
class TestShell : public QObject {
    Q_OBJECT

private:
    // One process serves the whole run; the members below are rebuilt by open() for each test.
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;
    std::shared_ptr<Router> m_router;

    QmlWindow& window() { return *m_window; }

    // Builds services, window and router afresh and shows the root navigator at the given
    // location. A failing QVERIFY in here returns from open() only, not from the test that called
    // it.
    void open(int width, const QString& location = QStringLiteral("/home"))
    {
        m_services = startClientServices();
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        // Read from the window's own container, so the tests steer the same router as the window
        // under test. It exists only once the window does.
        m_router = m_window->container().read(routerProvider);
        // The location is set before the window is shown, so the first frame is already built for
        // it.
        m_router->go(location);
        QVERIFY(m_window->show(kRootNavigatorQml, QSize(width, 900)));
    }

    // The page shown in a branch: home's (0) or the library's (3).
    QQuickItem* branchPage(int index)
    {
        // A branch that is not found gives null instead of a fault, which lets callers retry this
        // lookup inside QTRY_VERIFY.
        QQuickItem* branch = window().find(QStringLiteral("branch%1").arg(index));
        // Any index other than 0 looks for the library's page, so a further branch needs its own
        // case here.
        const QString page = index == 0 ? QStringLiteral("homeScreen") : QStringLiteral("libraryScreen");
        return branch ? window().find(branch, page) : nullptr;
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }

    void cleanup()
    {
        // Released in the reverse order of open(): the router before the window whose container
        // gave it, and the window before the services that supplied its overrides.
        m_router.reset();
        m_window.reset();
        m_services.reset();
        // The arrow matters: this calls the fake service's own reset() and keeps the object for
        // the next test, while m_service.reset() in cleanupTestCase() destroys it.
        m_service->reset();
    }

    // The rows sit on both sides of the two limits: 599 and 600 part mobile from tablet, 1023 and
    // 1024 part tablet from desktop.
    void picksTheFrameOfTheWidthClass_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("navigation");
        QTest::newRow("599") << 599 << "mobileLayout" << "cvBottomNav";
        QTest::newRow("600") << 600 << "tabletLayout" << "cvNavRail";
        QTest::newRow("1023") << 1023 << "tabletLayout" << "cvNavRail";
        QTest::newRow("1024") << 1024 << "desktopScaffold" << "sidebar";
    }

    void picksTheFrameOfTheWidthClass()
    {
        QFETCH(int, width);
        QFETCH(QString, frame);
        QFETCH(QString, navigation);
        open(width);
        QTRY_VERIFY(window().find(frame));
        QVERIFY(window().find(navigation));
        for (const char* other : {"mobileLayout", "tabletLayout", "desktopScaffold"}) {
            // The false argument extends the search to hidden items, so the other two frames must
            // be absent, not merely out of sight.
            if (frame != QLatin1String(other))
                QVERIFY2(!window().find(QString::fromLatin1(other), false), other);
        }
    }

    // Compares item pointers: a page rebuilt for the new frame would be another item and would
    // have lost its state.
    void keepsTheBranchPageAcrossWidthClasses()
    {
        open(480, QStringLiteral("/library"));
        QQuickItem* page = branchPage(3);
        QVERIFY(page);
        // Every step changes the frame: from mobile at 480 to tablet, desktop, mobile and desktop
        // again.
        for (int width : {800, 1440, 599, 1024}) {
            window().resize(width);
            QCOMPARE(branchPage(3), page);
        }
        // Proves that the resizing really swapped frames, since a window stuck in its first layout
        // would also have kept the page.
        QVERIFY(window().find(QStringLiteral("desktopScaffold")));
    }

    void switchingBranchesKeepsEachBranchsPageAndScrollPosition_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("entry");
        QTest::newRow("bottom bar") << 480 << "bottomNavEntry";
        QTest::newRow("rail") << 800 << "navRailEntry";
        QTest::newRow("sidebar") << 1440 << "sidebarEntry";
    }

    // Leaves the library for search and returns through the navigation of the row's width. The
    // offset lives only in the list item, so it survives only if the page does.
    void switchingBranchesKeepsEachBranchsPageAndScrollPosition()
    {
        QFETCH(int, width);
        QFETCH(QString, entry);
        open(width, QStringLiteral("/library"));
        QQuickItem* library = branchPage(3);
        QVERIFY(library);
        QObject* list = addScrollingList(library);
        list->setProperty("contentY", 1234);

        // The entry's index is appended to the row's prefix, as in bottomNavEntry2, which leads to
        // search.
        window().click(entry + u'2');
        QTRY_COMPARE(m_router->location(), QStringLiteral("/search"));
        QVERIFY(window().find(QStringLiteral("searchScreen")));
        // The page is hidden but still alive, so the old pointer may be used here and below.
        QVERIFY(!library->isVisible());

        window().click(entry + u'3');
        QTRY_COMPARE(m_router->location(), QStringLiteral("/library"));
        QCOMPARE(branchPage(3), library);
        QCOMPARE(list->property("contentY").toReal(), 1234.0);
    }

    void aBranchKeepsItsLocationWhileAnotherIsShown()
    {
        open(1440, QStringLiteral("/library?tab=playlists"));
        window().click(QStringLiteral("sidebarEntry0"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/home"));
        window().click(QStringLiteral("sidebarEntry3"));
        // The query comes back too: the branch remembers its whole location, not just its path.
        QTRY_COMPARE(m_router->location(), QStringLiteral("/library?tab=playlists"));
        // The entry of the current branch returns it to its first location.
        window().click(QStringLiteral("sidebarEntry3"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/library"));
        QTRY_VERIFY(branchPage(3));
        // The same page has to follow the location, so the tab it was opened with is cleared
        // again.
        QCOMPARE(branchPage(3)->property("tab").toString(), QString());
    }

    void aPushedPageBringsItsOwnFrameWithoutACurrentSection_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("entry");
        QTest::newRow("bottom bar") << 480 << "bottomNavEntry";
        QTest::newRow("rail") << 800 << "navRailEntry";
        QTest::newRow("desktop frame") << 1440 << "sidebarEntry";
    }

    void aPushedPageBringsItsOwnFrameWithoutACurrentSection()
    {
        QFETCH(int, width);
        QFETCH(QString, entry);
        open(width);
        QQuickItem* home = nullptr;
        // The pointer is kept for the last comparison. The assignment is repeated on each try
        // until the page is there.
        QTRY_VERIFY((home = branchPage(0)) != nullptr);
        m_router->push(QStringLiteral("/offline/group"));
        QTRY_VERIFY(window().find(QStringLiteral("playerChrome")));
        // Only the shown items are searched here. The shell may live on hidden beneath the pushed
        // page, and the end of this test relies on that.
        QVERIFY(!window().find(QStringLiteral("appShell")));
        QVERIFY(window().find(QStringLiteral("offlineGroupScreen")));

        // A tap on an entry leaves the page for that section.
        window().click(entry + u'1');
        QTRY_COMPARE(m_router->location(), QStringLiteral("/explore"));
        QVERIFY(window().find(QStringLiteral("appShell")));
        // Hidden items count this time: leaving by an entry must remove the pushed page's frame
        // altogether.
        QVERIFY(!window().find(QStringLiteral("playerChrome"), false));
        window().click(entry + u'0');
        QTRY_COMPARE(branchPage(0), home);
    }

    void theEntriesFollowTheConfigurationsFeatures()
    {
        // Set before open(), so the services start against this configuration: downloads off,
        // device music on.
        m_service->control(QStringLiteral("fixture"),
                           {{"name", "app_config"},
                            {"value", QJsonObject{{"features", QJsonObject{{"downloads", false}, {"on_device", true}}}}}});
        open(480, QStringLiteral("/offline"));
        // Without downloads five entries remain, numbered 0 to 4, so number 5 has to go. The wait
        // leaves time for the configuration to reach the bar.
        QTRY_VERIFY(!window().find(QStringLiteral("bottomNavEntry5")));
        QQuickItem* bar = window().find(QStringLiteral("cvBottomNav"));
        QVERIFY(window().find(QStringLiteral("bottomNavEntry4")));
        // Device music is the fifth of the five entries.
        QCOMPARE(bar->property("selectedIndex").toInt(), 4);
        // A branch whose entry is hidden shows the first entry selected.
        m_router->go(QStringLiteral("/downloads"));
        QTRY_COMPARE(bar->property("selectedIndex").toInt(), 0);
    }

    void settingsHaveNoBottomNavigationOnNarrowOrMediumWindows_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
    }

    void settingsHaveNoBottomNavigationOnNarrowOrMediumWindows()
    {
        QFETCH(int, width);
        open(width, QStringLiteral("/settings"));
        QTRY_VERIFY(window().find(QStringLiteral("playerChrome")));
        // Pages in this frame use the mobile layout at 800 as well, where the shell itself would
        // show tabletLayout.
        QVERIFY(window().find(QStringLiteral("mobileLayout")));
        QVERIFY(!window().find(QStringLiteral("cvBottomNav")));
        QVERIFY(!window().find(QStringLiteral("cvNavRail")));
    }

    void theRouterShowsItsOwnViewForAnUnknownLocation()
    {
        open(480, QStringLiteral("/nowhere"));
        QQuickItem* view = window().find(QStringLiteral("routerErrorView"));
        QVERIFY(view);
        QCOMPARE(view->property("location").toString(), QStringLiteral("/nowhere"));
    }

    // Every page can be left, by its back button outside the desktop frame and by the back keys
    // and the mouse's back button at every width: back to the page beneath, or home from a page
    // opened alone.
    void everyPageCanBeLeft_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("alone");
        // Widths 480 and 960 take four ways and 1440 takes three, each with and without a page
        // beneath: 22 rows.
        for (const int width : {480, 960, 1440}) {
            for (const char* way : {"button", "escape", "alt+left", "mouse"}) {
                // The desktop frame has no back button to click, as the test itself checks.
                if (width == 1440 && QByteArray(way) == "button")
                    continue;
                for (const bool alone : {false, true})
                    QTest::addRow("%d, %s%s", width, way, alone ? ", alone" : "") << width << way << alone;
            }
        }
    }

    void everyPageCanBeLeft()
    {
        QFETCH(int, width);
        QFETCH(QString, way);
        QFETCH(bool, alone);
        open(width, alone ? QStringLiteral("/offline/group") : QStringLiteral("/explore"));
        if (!alone)
            m_router->push(QStringLiteral("/offline/group"));
        QQuickItem* page = nullptr;
        QTRY_VERIFY(page = window().find(QStringLiteral("offlineGroupScreen")));
        // Key presses go to the item with focus, so the escape and alt+left rows need one before
        // they start.
        QTRY_VERIFY(window().view().activeFocusItem());
        QQuickItem* back = window().find(QStringLiteral("pageBack"));
        // The button must exist below 1024 and be missing from there on, whichever way the row
        // uses.
        QCOMPARE(back != nullptr, width < 1024);
        if (way == u"button")
            window().click(back);
        else if (way == u"escape")
            window().key(Qt::Key_Escape);
        else if (way == u"alt+left")
            window().key(Qt::Key_Left, Qt::AltModifier);
        else
            QTest::mouseClick(&window().view(), Qt::BackButton, Qt::NoModifier,
                              page->mapToScene(QPointF(page->width() / 2, page->height() / 2)).toPoint());
        QTRY_COMPARE(m_router->location(), alone ? QStringLiteral("/home") : QStringLiteral("/explore"));
        // Nothing may be left beneath either way: the pushed page is popped, and home takes the
        // place of a lone page instead of being stacked on it.
        QVERIFY(!m_router->canPop());
    }

    // The router's own view of an unknown location has its way out too.
    void theUnknownLocationViewLeadsHome()
    {
        open(960, QStringLiteral("/nowhere"));
        QTRY_VERIFY(window().find(QStringLiteral("routerErrorView")));
        window().click(QStringLiteral("routerErrorBack"));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/home"));
    }

    void aPageComesBackAsItWasWhenThePageOverItIsPopped()
    {
        open(1440, QStringLiteral("/offline/group"));
        QQuickItem* group = window().find(QStringLiteral("offlineGroupScreen"));
        QVERIFY(group);
        m_router->push(QStringLiteral("/downloads/manager"));
        // The page beneath is hidden, not destroyed, so its pointer stays usable until pop()
        // brings it back.
        QTRY_VERIFY(!group->isVisible());
        m_router->pop();
        QTRY_VERIFY(group->isVisible());
        QCOMPARE(window().find(QStringLiteral("offlineGroupScreen")), group);
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
LIRAFON_TEST_MAIN(TestShell)
#include "tst_shell.moc"
