// The taste picker end to end, in the client's root view over the fake service, for a user who
// has just signed in for the first time: paging the popular artists as the grid scrolls and when
// they do not fill the window, the search applied after a pause (on a clock the test moves), its
// messages, picks kept across a search, one follow request in pick order, the done mark and the
// way home, the message of a failed follow, and the screen that leaves by itself when there is
// nothing to pick.
#include "../../data/repositories/request_log.h"
#include "../../widgets/qml_window.h"
#include "client_harness.h"
#include "manual_clock.h"
#include "test_environment.h"

#include "providers/auth_controller.h"
#include "providers/paged_artists_controller.h"
#include "providers/taste_picker_done.h"
#include "features/taste/taste_texts.h"

using namespace lirafon;
using namespace lirafon::test;
using namespace std::chrono_literals;

namespace {

// Takes a newly signed-in user through the taste picker, from the redirect that opens it to the
// home page, in the full root view against a fake service. Each test calls open, which starts as a
// guest at onboarding, stores a session for this user id and then sets the user. Outcomes are read
// from the items shown, the router's location, the service's request log and the done mark kept in
// the preferences under the same id. Time in the client runs on a manual clock, so the pause after
// typing passes when a test advances it.
constexpr qint64 kNewUser = 42;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class TastePickerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;
    std::shared_ptr<ManualClock> m_clock;

    std::shared_ptr<Router> router() { return m_window->container().read(routerProvider); }
    QQuickItem* find(const QString& name) { return m_window->find(name); }
    QQuickItem* grid() { return find(QStringLiteral("tastePopularGrid")); }
    // The scrolling view of the popular grid.
    QQuickItem* gridView() { return QmlWindow::find(grid(), QStringLiteral("tasteArtistGridView")); }
    QString buttonLabel()
    {
        return QmlWindow::find(find(QStringLiteral("tasteContinueButton")), QStringLiteral("cvGradientButtonLabel"))
            ->property("text")
            .toString();
    }
    // Tells three states apart: nullopt while the mark was never written, otherwise the value
    // written. The key is made from the user's id, so the mark belongs to this user.
    std::optional<bool> doneMark()
    {
        return m_services->preferences->getBool(taste_picker::keyFor(kNewUser));
    }

    // A new user signs in; the router's redirect takes them to the picker.
    void open(QSize size = QSize(480, 800))
    {
        m_clock = std::make_shared<ManualClock>();
        m_services = startClientServices();
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(clockProvider.overrideWithValue(m_clock));
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        QVERIFY(m_window->show(kRootViewQml, size));
        QTRY_COMPARE(router()->location(), QStringLiteral("/onboarding"));
        const QJsonObject session = m_service->control(QStringLiteral("session"), {{QStringLiteral("user_id"), kNewUser}}).toObject();
        // The tokens are saved before the user is set: setUser brings the redirect to the picker,
        // whose requests need the session to be in place.
        await(m_services->tokens->saveTokens(session.value(QStringLiteral("access")).toString(),
                                             session.value(QStringLiteral("refresh")).toString()));
        AppUser user;
        user.id = kNewUser;
        user.displayName = QStringLiteral("نگار تازه‌وارد");
        m_window->container().read(authProvider.notifier())->setUser(user);
        QTRY_COMPARE(router()->location(), QStringLiteral("/taste"));
    }

    // Two waits, because count cannot be read from a grid that is not there yet. The settle
    // afterwards lets the layout finish, as scrolling and clicks depend on sizes and positions.
    void waitForTheGrid()
    {
        QTRY_VERIFY(grid());
        QTRY_VERIFY(grid()->property("count").toInt() > 0);
        m_window->settle();
    }

    // The pages of popular artists the service was asked for.
    QStringList popularPagesAsked()
    {
        QStringList pages;
        for (const SeenRequest& request : seenRequests(*m_service)) {
            // Popular pages are told from searches on the same path by orderby=views. The value
            // taken is that of the first query pair, so this relies on the page number being sent
            // first.
            if (request.path == u"/artists" && request.query.contains({QStringLiteral("orderby"), QStringLiteral("views")}))
                pages.append(request.query.value(0).second);
        }
        return pages;
    }
    QStringList searchesSent()
    {
        QStringList searches;
        for (const SeenRequest& request : seenRequests(*m_service)) {
            for (const auto& [key, value] : request.query) {
                if (request.path == u"/artists" && key == u"search")
                    searches.append(value);
            }
        }
        return searches;
    }
    QList<QJsonObject> followRequests()
    {
        QList<QJsonObject> bodies;
        for (const SeenRequest& request : seenRequests(*m_service)) {
            if (request.method == u"POST" && request.path == u"/follows/artists/bulk")
                bodies.append(request.body);
        }
        return bodies;
    }

    // The popular artists as loaded, in the grid's order.
    QList<Artist> popularArtists()
    {
        return m_window->container().read(popularArtistsProvider).value().items;
    }

    // The pick of the artist named `name`, shown.
    QQuickItem* pickOf(const QString& name) { return pickOf(m_window->root(), name); }
    // Walks the item tree depth first and turns back at a hidden item, so a pick in a grid that is
    // not shown is not found. isVisible is false below a hidden parent too, so nothing is lost by
    // skipping the branch. The first match is returned, or nullptr if there is none.
    static QQuickItem* pickOf(QQuickItem* item, const QString& name)
    {
        if (!item || !item->isVisible())
            return nullptr;
        if (item->objectName() == u"artistPick" && item->property("name").toString() == name)
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = pickOf(child, name))
                return found;
        }
        return nullptr;
    }

    void scrollTo(qreal distanceFromEnd)
    {
        QQuickItem* view = gridView();
        // The largest contentY the view can rest at, counted from originY, which a view may move
        // away from 0. With a content height of 3000, a margin of 100, a height of 800 and an
        // origin of 0 it is 2300, so scrollTo(599) sets 1701.
        const qreal maximum = view->property("contentHeight").toReal() + view->property("bottomMargin").toReal() - view->height()
                            + view->property("originY").toReal();
        view->setProperty("contentY", maximum - distanceFromEnd);
    }

    void typeIntoSearch(const QString& typed)
    {
        // Keys go to the item with focus, hence forceActiveFocus first. They add to the text
        // already there, which lets the pause test type a word in two parts.
        QQuickItem* input = find(QStringLiteral("cvSearchFieldInput"));
        input->forceActiveFocus();
        m_window->type(typed);
    }

    // A few frames, in which nothing asked for should happen.
    void someFrames()
    {
        for (int frame = 0; frame < 5; ++frame)
            m_window->settle();
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    // The order matters: with the window and the client's services gone, nothing of this test can
    // reach the request log after the reset. Tests that fail a route rely on the reset too, as
    // there is no init here to do it.
    void cleanup()
    {
        m_window.reset();
        m_services.reset();
        resetService(*m_service);
    }

    void scrollingToWithin600PixelsOfTheEndLoadsTheNextPage()
    {
        open();
        waitForTheGrid();
        QCOMPARE(grid()->property("count").toInt(), 30);
        QCOMPARE(popularPagesAsked(), QStringList{"1"});
        // One pixel outside the limit asks for nothing and 599, one inside, asks for page 2; 600
        // itself is not tried.
        scrollTo(601);
        someFrames();
        QCOMPARE(popularPagesAsked(), QStringList{"1"});
        scrollTo(599);
        QTRY_COMPARE(popularPagesAsked(), (QStringList{"1", "2"}));
        QTRY_COMPARE(grid()->property("count").toInt(), 60);
    }

    void aTallWindowLoadsTheNextPageUnscrolled()
    {
        open(QSize(480, 2200));
        waitForTheGrid();
        // Thirty artists do not fill 2200 pixels, so page 2 comes by itself; sixty do, so page 3
        // is not asked for.
        QTRY_COMPARE(grid()->property("count").toInt(), 60);
        someFrames();
        QCOMPARE(popularPagesAsked(), (QStringList{"1", "2"}));
    }

    void aFailedPageIsAskedForAgainOnlyByScrolling()
    {
        open();
        waitForTheGrid();
        // A window grown so tall that the artists no longer fill it asks for page 2 once, though
        // the page fails and the list changes twice meanwhile.
        failRoute(*m_service, QStringLiteral("/artists"), 500);
        m_window->resize(480, 2200);
        QTRY_COMPARE(popularPagesAsked(), (QStringList{"1", "2"}));
        someFrames();
        QCOMPARE(popularPagesAsked(), (QStringList{"1", "2"}));
        QCOMPARE(grid()->property("count").toInt(), 30);

        // Back to a window they fill, scrolling to the end asks for it again.
        m_service->control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/artists")}});
        // Shrunk first, so that the scroll is what asks for page 2 again and not a window still
        // unfilled.
        m_window->resize(480, 800);
        m_window->settle();
        scrollTo(10);
        QTRY_COMPARE(grid()->property("count").toInt(), 60);
        QCOMPARE(popularPagesAsked(), (QStringList{"1", "2", "2"}));
    }

    void theSearchWaitsForAPauseInTyping()
    {
        open();
        waitForTheGrid();
        typeIntoSearch(QStringLiteral("نو"));
        // 349 and 349 make 698 ms since the first letters, but never 350 since the last one, so
        // the wait has to start anew with further typing. The single millisecond further down
        // completes the 350.
        m_clock->advance(349ms);
        typeIntoSearch(QStringLiteral("ا"));
        m_clock->advance(349ms);
        QVERIFY(searchesSent().isEmpty());
        QVERIFY(grid());
        m_clock->advance(1ms);
        QTRY_COMPARE(searchesSent(), QStringList{"نوا"});
        QTRY_VERIFY(find(QStringLiteral("tasteSearchGrid")));
        QTRY_VERIFY(find(QStringLiteral("tasteSearchGrid"))->property("count").toInt() > 0);

        // The same query with spaces around it, submitted, is not applied again.
        QQuickItem* input = find(QStringLiteral("cvSearchFieldInput"));
        input->setProperty("text", QStringLiteral("  نوا "));
        m_window->key(Qt::Key_Return);
        someFrames();
        QCOMPARE(searchesSent(), QStringList{"نوا"});
        QCOMPARE(m_clock->pending(), 0);
    }

    void theSearchTellsWhenItFindsNothingOrFails_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("message");
        QTest::newRow("nobody of that name") << QStringLiteral("zzqq") << false
                                              << text(taste_texts::kNoArtistNamed).arg(QStringLiteral("zzqq"));
        QTest::newRow("the search fails") << QStringLiteral("arman") << true << text(taste_texts::kSearchFailed);
    }
    void theSearchTellsWhenItFindsNothingOrFails()
    {
        QFETCH(QString, query);
        QFETCH(bool, fails);
        QFETCH(QString, message);
        open();
        waitForTheGrid();
        // Set after the grid is up, because the popular artists come from the same path and had to
        // load first.
        if (fails)
            failRoute(*m_service, QStringLiteral("/artists"), 500);
        typeIntoSearch(query);
        // Return applies the search at once; the clock is not advanced in this test, so the pause
        // cannot be what sent it.
        m_window->key(Qt::Key_Return);
        QTRY_VERIFY(find(QStringLiteral("tasteSearchMessage")));
        QCOMPARE(find(QStringLiteral("tasteSearchMessage"))->property("text").toString(), message);

        // Clearing shows the popular artists again, from the top.
        m_service->control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/artists")}});
        m_window->click(QStringLiteral("cvSearchFieldClear"));
        QTRY_VERIFY(grid());
        QCOMPARE(find(QStringLiteral("cvSearchFieldInput"))->property("text").toString(), QString());
        // The top is wherever originY lies, which need not be 0.
        QCOMPARE(gridView()->property("contentY").toReal(), gridView()->property("originY").toReal());
    }

    void picksAreKeptAcrossASearchAndFollowedInPickOrder()
    {
        open();
        waitForTheGrid();
        QCOMPARE(buttonLabel(), text(taste_texts::kPickLater));
        const QList<Artist> popular = popularArtists();
        // Picked against the grid's order, third before first, so that pick order and grid order
        // would give different requests.
        m_window->click(pickOf(popular[2].name));
        m_window->click(pickOf(popular[0].name));
        QCOMPARE(buttonLabel(), QStringLiteral("ادامه (2)"));

        // An artist found by a search, by the Latin name.
        const Artist last = popular.last();
        typeIntoSearch(last.slug);
        m_window->key(Qt::Key_Return);
        QTRY_VERIFY(pickOf(last.name));
        m_window->click(pickOf(last.name));
        QCOMPARE(buttonLabel(), QStringLiteral("ادامه (3)"));
        m_window->click(QStringLiteral("cvSearchFieldClear"));
        QTRY_VERIFY(pickOf(popular[0].name));
        QVERIFY(pickOf(popular[0].name)->property("selected").toBool());
        QVERIFY(pickOf(popular[2].name)->property("selected").toBool());
        QVERIFY(!pickOf(popular[1].name)->property("selected").toBool());

        // Picking again drops the pick.
        m_window->click(pickOf(popular[2].name));
        // The picks go from 2, 0, last to 0, last when the first click drops 2, then to 0, last, 2
        // as the second click adds it at the end. The label says 3 again, but the order in the
        // request shows the move.
        m_window->click(pickOf(popular[2].name));
        QCOMPARE(buttonLabel(), QStringLiteral("ادامه (3)"));

        m_window->click(QStringLiteral("tasteContinueButton"));
        QTRY_COMPARE(router()->location(), QStringLiteral("/home"));
        QCOMPARE(followRequests().size(), 1);
        QCOMPARE(followRequests()[0],
                 (QJsonObject{{QStringLiteral("term_ids"), QJsonArray{popular[0].id, last.id, popular[2].id}}}));
        QCOMPARE(doneMark(), std::optional(true));
    }

    void continuingWithoutPicksFollowsNobody()
    {
        open();
        waitForTheGrid();
        m_window->click(QStringLiteral("tasteContinueButton"));
        QTRY_COMPARE(router()->location(), QStringLiteral("/home"));
        QVERIFY(followRequests().isEmpty());
        // The mark is set without any pick as well, so continuing empty-handed counts as having
        // been through the picker.
        QCOMPARE(doneMark(), std::optional(true));
    }

    void aFailedFollowIsToldAndTheUserGoesHome()
    {
        open();
        waitForTheGrid();
        failRoute(*m_service, QStringLiteral("/follows/artists/bulk"), 500);
        m_window->click(pickOf(popularArtists()[1].name));
        m_window->click(QStringLiteral("tasteContinueButton"));
        QTRY_COMPARE(router()->location(), QStringLiteral("/home"));
        QCOMPARE(followRequests().size(), 1);
        // Set in spite of the failure, so the mark tells that the picker was gone through, not
        // that the artists were followed.
        QCOMPARE(doneMark(), std::optional(true));
        // Looked for after the location has changed, so the message has to outlive the picker's
        // own page.
        QTRY_VERIFY(find(QStringLiteral("cvSnackBar")));
        QCOMPARE(find(QStringLiteral("cvSnackBarText"))->property("text").toString(), text(taste_texts::kFollowFailed));
    }

    void nothingToPickLeavesAtOnce_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no artists") << false;
        QTest::newRow("the list fails") << true;
    }
    void nothingToPickLeavesAtOnce()
    {
        QFETCH(bool, fails);
        if (fails) {
            failRoute(*m_service, QStringLiteral("/artists"), 500);
        } else {
            QJsonObject catalog = QJsonDocument::fromJson([] {
                QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }()).object();
            catalog.insert(QStringLiteral("artists"), QJsonArray());
            serveFixture(*m_service, QStringLiteral("catalog"), catalog);
        }
        // Opened after the route or the fixture is set, since the picker loads its artists as soon
        // as the redirect leads to it.
        open();
        QTRY_COMPARE(router()->location(), QStringLiteral("/home"));
        QCOMPARE(doneMark(), std::optional(true));
        QVERIFY(followRequests().isEmpty());
    }
};

LIRAFON_TEST_MAIN(TastePickerTest)
#include "tst_taste_picker.moc"
