// The taxonomy and term pages end to end, in the root view signed in over the demo catalog: the artist
// archive that loads until the window is filled and asks for a failed page again only when
// scrolled, a route id that is not a number, a taxonomy the service refuses, the term page's
// choice of children or detail, the detail's head and tabs in the page's direction, and each
// holder's failure shown in place with a retry of that holder alone.
#include "../../data/repositories/request_log.h"
#include "../catalog_window.h"
#include "client_harness.h"

#include "providers/paged_artists_controller.h"
#include "features/explore/term_pages.h"
#include "features/explore/term_texts.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class TestTermScreens : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<CatalogWindow> m_window;

    FakeServiceProcess& service() { return *m_fixture->service; }
    QQuickItem* find(const QString& name) { return m_window->find(name); }
    QString textOf(const QString& name)
    {
        QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }

    void open(const QString& location, QSize size = QSize(480, 800))
    {
        m_window = std::make_unique<CatalogWindow>(*m_fixture, location, size);
    }

    // The paths of the service's replies asked for, in order, that start with `prefix`.
    QStringList asked(const QString& prefix)
    {
        QStringList paths;
        for (const SeenRequest& request : seenRequests(service())) {
            if (request.path.startsWith(prefix))
                paths.append(request.path);
        }
        return paths;
    }
    int timesAsked(const QString& path)
    {
        const QList<SeenRequest> seen = seenRequests(service());
        return int(std::count_if(seen.begin(), seen.end(), [&](const SeenRequest& request) { return request.path == path; }));
    }
    // The archive pages asked for.
    QStringList archivePages()
    {
        QStringList pages;
        for (const SeenRequest& request : seenRequests(service())) {
            for (const auto& [key, value] : request.query) {
                if (request.path == u"/artists" && key == u"page")
                    pages.append(value);
            }
        }
        return pages;
    }
    // -1 until the first page is in.
    int archiveCount()
    {
        const auto archive = m_window->container().read(artistArchiveProvider);
        return archive.hasValue() ? int(archive.value().items.size()) : -1;
    }
    QQuickItem* archiveGrid() { return find(QStringLiteral("artistArchiveGrid")); }

    void scrollArchiveTo(qreal distanceFromEnd)
    {
        QQuickItem* view = archiveGrid();
        const qreal end = view->property("originY").toReal() + view->property("contentHeight").toReal()
                        + view->property("bottomMargin").toReal() - view->height();
        view->setProperty("contentY", end - distanceFromEnd);
    }

    // A few frames, in which nothing asked for should happen.
    void someFrames()
    {
        for (int frame = 0; frame < 5; ++frame)
            m_window->settle();
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->reset(); }
    void cleanup() { m_window.reset(); }

    void aTallWindowLoadsTheSecondArchivePageUnscrolled()
    {
        open(QStringLiteral("/taxonomy/singer"), QSize(1440, 2600));
        QTRY_COMPARE(archiveCount(), 78);
        someFrames();
        QCOMPARE(archivePages(), (QStringList{"1", "2"}));
        QCOMPARE(textOf(QStringLiteral("pageTitle")), text(term_texts::kSingersTitle));
        // The last page is in: no progress indicator.
        QVERIFY(!find(QStringLiteral("artistArchiveMore")));
    }

    void aFailedArchivePageIsAskedForAgainOnlyByScrolling()
    {
        open(QStringLiteral("/taxonomy/singer"));
        QTRY_COMPARE(archiveCount(), 60);
        someFrames();
        QCOMPARE(archivePages(), QStringList{"1"});
        QVERIFY(find(QStringLiteral("artistArchiveMore")));

        // Grown so tall that the artists no longer fill it, the window asks for page 2 once,
        // though the page fails.
        failRoute(service(), QStringLiteral("/artists"), 500);
        m_window->resize(1440, 2600);
        QTRY_COMPARE(archivePages(), (QStringList{"1", "2"}));
        someFrames();
        QCOMPARE(archivePages(), (QStringList{"1", "2"}));
        QCOMPARE(archiveCount(), 60);
        QVERIFY(archiveGrid());

        // Back to a window they fill, a scroll to the end asks for it again.
        service().control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/artists")}});
        m_window->resize(480, 800);
        someFrames();
        scrollArchiveTo(10);
        QTRY_COMPARE(archiveCount(), 78);
        QCOMPARE(archivePages(), (QStringList{"1", "2", "2"}));
    }

    void aRouteIdThatIsNoNumberAsksForTermZero()
    {
        open(QStringLiteral("/term/genre/abc"));
        QTRY_VERIFY(find(QStringLiteral("loadFailure")));
        QCOMPARE(asked(QStringLiteral("/taxonomies/")), QStringList{"/taxonomies/genre/terms/0"});
        QVERIFY(find(QStringLiteral("pageAppBar")));
    }

    void aRefusedTaxonomyShowsTheErrorUnderItsOwnTitle()
    {
        open(QStringLiteral("/taxonomy/era"));
        QTRY_VERIFY(find(QStringLiteral("loadFailure")));
        QCOMPARE(textOf(QStringLiteral("pageTitle")), QStringLiteral("era"));
        QCOMPARE(asked(QStringLiteral("/taxonomies/")), QStringList{"/taxonomies/era/terms"});
        QVERIFY(!textOf(QStringLiteral("cvEmptyStateTitle")).isEmpty());
    }

    void aTermWithChildrenShowsTheirGrid()
    {
        open(QStringLiteral("/term/genre/201"));
        QTRY_VERIFY(find(QStringLiteral("termTileGrid")));
        QTRY_COMPARE(find(QStringLiteral("termTileGrid"))->property("count").toInt(), 3);
        QCOMPARE(textOf(QStringLiteral("pageTitle")), QStringLiteral("پاپ"));
        QVERIFY(!find(QStringLiteral("termHero")));
    }

    void aTermWithoutChildrenShowsItsDetail()
    {
        open(QStringLiteral("/term/mood/301"));
        QTRY_VERIFY(find(QStringLiteral("termHero")));
        QCOMPARE(textOf(QStringLiteral("termHeroName")), QStringLiteral("شاد"));
        QCOMPARE(textOf(QStringLiteral("termHeroKind")), text(term_texts::kMoodWord));
        QVERIFY(find(QStringLiteral("termHeroBack")));
        QVERIFY(!find(QStringLiteral("pageAppBar")));
        QVERIFY(find(QStringLiteral("termActions")));
        QTRY_VERIFY(find(QStringLiteral("termTabBar")));

        // The artists tab shows the detail's artists.
        const TermDetail detail = m_window->container().read(termDetailProvider(QStringLiteral("mood:301"))).value();
        const QList<PageTab> tabs = TermPages::tabs(detail);
        const int artistsTab = int(std::find_if(tabs.begin(), tabs.end(), [](const PageTab& tab) { return tab.kind == u"artists"; })
                                   - tabs.begin());
        QVERIFY(artistsTab < tabs.size());
        m_window->click(find(QStringLiteral("termTab%1").arg(artistsTab)));
        QTRY_VERIFY(find(QStringLiteral("termArtists")));
        QTRY_COMPARE(find(QStringLiteral("termArtists"))->property("count").toInt(), int(detail.artists.size()));
    }

    void onTheDesktopTheHeroHasNoBackButton()
    {
        open(QStringLiteral("/term/mood/301"), QSize(1440, 900));
        QTRY_VERIFY(find(QStringLiteral("termHero")));
        QCOMPARE(find(QStringLiteral("termHero"))->height(), 280.0);
        QVERIFY(!find(QStringLiteral("termHeroBack")));
    }

    // Off the desktop shell the head reads right to left: the back button at the top right, the
    // play button first from the right, the first tab at the right. On it, left to right from
    // the insets, without a back button.
    void theHeadFollowsThePageDirection_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("480") << 480 << true;
        QTest::newRow("960") << 960 << true;
        QTest::newRow("1440") << 1440 << false;
    }

    void theHeadFollowsThePageDirection()
    {
        QFETCH(int, width);
        QFETCH(bool, rightToLeft);
        open(QStringLiteral("/term/mood/301"), QSize(width, 860));
        QTRY_VERIFY(find(QStringLiteral("termTab0")));
        m_window->settle();
        QQuickItem* page = find(QStringLiteral("termHeadedPage"));
        const auto place = [page](QQuickItem* item) { return item->mapRectToItem(page, QRectF(0, 0, item->width(), item->height())); };
        const qreal pageWidth = page->width();
        const QRectF play = place(find(QStringLiteral("termPlay")));
        const QRectF shuffle = place(find(QStringLiteral("termShuffle")));
        const QRectF firstTab = place(find(QStringLiteral("termTab0")));
        QQuickItem* back = find(QStringLiteral("termHeroBack"));
        QCOMPARE(back != nullptr, rightToLeft);
        if (rightToLeft) {
            QCOMPARE(place(back).right(), pageWidth - 8);
            QCOMPARE(place(back).top(), 8.0);
            QCOMPARE(play.right(), pageWidth - 16);
            QVERIFY(shuffle.right() < play.left());
            QCOMPARE(firstTab.right(), pageWidth);
        } else {
            QCOMPARE(play.left(), 40.0);
            QVERIFY(shuffle.left() > play.right());
            QCOMPARE(firstTab.left(), 24.0);
        }
    }

    void eachFailingHolderShowsItsErrorInPlace_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("the terms of a taxonomy") << "/taxonomy/genre" << "/taxonomies/genre/terms"
                                                 << text(term_texts::kGenresTitle) << "termTileGrid";
        QTest::newRow("the artist archive") << "/taxonomy/singer" << "/artists" << text(term_texts::kSingersTitle)
                                            << "artistArchiveGrid";
        QTest::newRow("the term") << "/term/mood/301" << "/taxonomies/mood/terms/301" << "" << "termHero";
        QTest::newRow("the children") << "/term/genre/201" << "/taxonomies/genre/terms" << "پاپ" << "termTileGrid";
        QTest::newRow("the detail") << "/term/mood/301" << "/taxonomies/mood/terms/301/detail" << "شاد" << "termHero";
    }

    void eachFailingHolderShowsItsErrorInPlace()
    {
        QFETCH(QString, location);
        QFETCH(QString, failing);
        QFETCH(QString, title);
        QFETCH(QString, shownAfter);
        failRoute(service(), failing, 500);
        open(location);
        QTRY_VERIFY(find(QStringLiteral("loadFailure")));
        QCOMPARE(textOf(QStringLiteral("cvEmptyStateTitle")), QStringLiteral("خطای سرور"));
        QVERIFY(find(QStringLiteral("pageAppBar")));
        QCOMPARE(textOf(QStringLiteral("pageTitle")), title);
        const int before = timesAsked(failing);

        service().control(QStringLiteral("clear"), {{QStringLiteral("path"), failing}});
        m_window->click(find(QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY(find(shownAfter));
        QVERIFY(!find(QStringLiteral("loadFailure")));
        // Only the failed holder was asked again.
        QCOMPARE(timesAsked(failing), before + 1);
    }
};

LIRAFON_TEST_MAIN(TestTermScreens)
#include "tst_term_screens.moc"
