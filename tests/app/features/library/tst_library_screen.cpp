// The library in the client's root view, signed in as the demo user over the fake service with
// the real audio handler: which page a route's tab opens on a compact window and on the desktop
// (an unknown tab, "downloads" and a section whose feature is off fall back alike), the guest
// page that turns into the hub on sign-in, the hub's count labels, the section pages' lists and
// empty panels, the liked tracks' placeholder while they load, a liked track playing the whole
// list from itself, the playlists' subtitles, and the history cleared.
#include "../catalog_window.h"
#include "client_harness.h"
#include "test_users.h"

#include "features/library/library_screen_state.h"
#include "player_state/player_providers.h"
#include "providers/library_providers.h"

#include <QFile>
#include <QJsonArray>

using namespace lirafon;
using namespace lirafon::test;

class LibraryScreenTest : public QObject {
    Q_OBJECT

private:
    HandlerFixture m_fixture;
    std::unique_ptr<CatalogWindow> m_window;

    CatalogWindow& open(const QString& location, int width, std::vector<Override> extra = {})
    {
        m_window = std::make_unique<CatalogWindow>(m_fixture, location, QSize(width, 860), std::move(extra));
        return *m_window;
    }
    std::shared_ptr<LibraryRepository> library() { return LibraryActions::library(m_window->container()); }
    // The texts of the shown items of that name, top to bottom.
    QStringList texts(const QString& name)
    {
        QList<QQuickItem*> found = QmlWindow::findAll(m_window->window->root(), name);
        std::ranges::stable_sort(found, {}, [](const QQuickItem* item) { return item->mapToScene({0, 0}).y(); });
        QStringList shown;
        for (const QQuickItem* item : found)
            shown.append(item->property("text").toString());
        return shown;
    }
    void turnOff(const char* feature)
    {
        QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/app_config.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
        QJsonObject features = config.value("features").toObject();
        features.insert(QString::fromLatin1(feature), false);
        config.insert("features", features);
        serveFixture(*m_fixture.service, QStringLiteral("app_config"), config);
    }

private slots:
    void init() { m_fixture.reset(); }
    void cleanup() { m_window.reset(); }

    void theTabOpensItsSection_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("playlistsOff");
        // On a compact window: the page shown; on the desktop: the chip selected.
        QTest::addColumn<QString>("shown");
        QTest::newRow("compact, artists") << "/library?tab=artists" << 480 << false << "followedTab";
        QTest::newRow("compact, downloads") << "/library?tab=downloads" << 480 << false << "libraryHub";
        QTest::newRow("compact, empty tab") << "/library?tab=" << 480 << false << "libraryHub";
        QTest::newRow("compact, no tab") << "/library" << 480 << false << "libraryHub";
        QTest::newRow("compact, playlists turned off") << "/library?tab=playlists" << 480 << true << "libraryHub";
        QTest::newRow("desktop, artists") << "/library?tab=artists" << 1440 << false << "artists";
        QTest::newRow("desktop, downloads") << "/library?tab=downloads" << 1440 << false << "tracks";
        QTest::newRow("desktop, no tab") << "/library" << 1440 << false << "tracks";
        QTest::newRow("desktop, playlists turned off") << "/library?tab=playlists" << 1440 << true << "tracks";
    }
    void theTabOpensItsSection()
    {
        QFETCH(QString, location);
        QFETCH(int, width);
        QFETCH(bool, playlistsOff);
        QFETCH(QString, shown);
        if (playlistsOff)
            turnOff("user_playlists");
        CatalogWindow& window = open(location, width);
        if (width < 1024) {
            QTRY_VERIFY(window.find(shown));
            if (shown == u"libraryHub") {
                QTRY_VERIFY(window.find(QStringLiteral("hubRow_tracks")));
                QCOMPARE(window.find(QStringLiteral("hubRow_playlists")) == nullptr, playlistsOff);
            }
            return;
        }
        QTRY_VERIFY(window.find(QStringLiteral("desktopLibrary")));
        QCOMPARE(window.find(QStringLiteral("desktopLibrary"))->property("shown").toString(), shown);
        QCOMPARE(window.find(QStringLiteral("libraryChip_playlists")) == nullptr, playlistsOff);
        // A chip shows its section.
        window.click(QStringLiteral("libraryChip_posts"));
        QTRY_VERIFY(window.find(QStringLiteral("favPostsTab")));
    }

    void aGuestSeesTheGuestPageUntilSigningIn()
    {
        // The client sends a guest to sign in before any page; the screen itself is shown here.
        const std::unique_ptr<AppServices> services = startClientServices();
        std::vector<Override> overrides = services->overrides();
        overrides.push_back(routerWithoutRedirect());
        QmlWindow window(std::move(overrides));
        QVERIFY(window.show(R"(
import QtQuick
import Lirafon.Library
Item {
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    LibraryScreen { anchors.fill: parent; tab: "artists" }
}
)", QSize(480, 860)));
        QTRY_VERIFY(window.find(QStringLiteral("libraryGuest")));
        QVERIFY(!window.find(QStringLiteral("followedTab")));
        QCOMPARE(m_fixture.requests(QStringLiteral("GET"), QStringLiteral("/follows/artists")).size(), 0);
        saveOpenedSession(*m_fixture.service, *services->tokens);
        window.container().read(authProvider.notifier())->setUser(user(1));
        QTRY_VERIFY(window.find(QStringLiteral("followedTab")));
        QVERIFY(!window.find(QStringLiteral("libraryGuest")));
    }

    void theHubCountsEachSection()
    {
        // Held, the followed artists' reply leaves their count empty until it comes.
        m_fixture.service->control(QStringLiteral("delay"), {{"path", "/follows/artists"}, {"ms", 1500}});
        CatalogWindow& window = open(QStringLiteral("/home"), 480);
        QCOMPARE(await(library()->followMany({101, 102, 104})), 3);
        window.open(QStringLiteral("/library"));
        QTRY_VERIFY(window.find(QStringLiteral("hubRow_artists")));
        QCOMPARE(CatalogWindow::find(window.find(QStringLiteral("hubRow_artists")), QStringLiteral("hubRowCount"))->property("text").toString(),
                 QString());
        QTRY_COMPARE(CatalogWindow::find(window.find(QStringLiteral("hubRow_artists")), QStringLiteral("hubRowCount"))->property("text").toString(),
                     QStringLiteral("3 هنرمند"));
        QTRY_COMPARE(CatalogWindow::find(window.find(QStringLiteral("hubRow_playlists")), QStringLiteral("hubRowCount"))->property("text").toString(),
                     QStringLiteral("3 لیست"));
        // A Latin title stands at the row's start, beside its icon, as the Persian ones do.
        for (const char* row : {"hubRow_tracks", "hubRow_artists"}) {
            QQuickItem* title = CatalogWindow::find(window.find(QString::fromLatin1(row)), QStringLiteral("hubRowTitle"));
            QCOMPARE(title->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        }
        // A row opens its section on a page of its own, titled with the section's title.
        const QString title = CatalogWindow::find(window.find(QStringLiteral("hubRow_artists")), QStringLiteral("hubRowTitle"))->property("text").toString();
        QVERIFY(!title.isEmpty());
        window.click(QStringLiteral("hubRow_artists"));
        QTRY_VERIFY(window.find(QStringLiteral("librarySectionScreen")));
        QTRY_COMPARE(texts(QStringLiteral("artistTileName")).size(), 3);
        QCOMPARE(CatalogWindow::find(window.find(QStringLiteral("librarySectionScreen")), QStringLiteral("pageTitle"))->property("text").toString(),
                 title);
    }

    void aLikedTrackPlaysTheListFromItself()
    {
        CatalogWindow& window = open(QStringLiteral("/home"), 480);
        for (const auto& [postId, index] : {std::pair{1043, 0}, {1009, 2}, {1022, 0}, {1018, 0}})
            QVERIFY(await(library()->toggleFavoriteTrack(postId, index)));
        window.open(QStringLiteral("/library?tab=tracks"));
        QQuickItem* third = nullptr;
        QTRY_VERIFY((third = window.find(QStringLiteral("libraryTrack2"))) != nullptr);
        window.click(third);
        QTRY_COMPARE(m_fixture.handler->playQueue().size(), 4);
        QCOMPARE(m_fixture.handler->playQueue().index(), 2);
        QCOMPARE(m_fixture.handler->playQueue().current().postId, 1022);
    }

    void emptyListsShowTheirPanels_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("empty");
        QTest::newRow("tracks") << "tracks" << "libraryTracksEmpty";
        QTest::newRow("artists") << "artists" << "followedEmpty";
        QTest::newRow("albums") << "posts" << "favPostsEmpty";
        QTest::newRow("reels") << "reels" << "likedReelsEmpty";
    }
    void emptyListsShowTheirPanels()
    {
        QFETCH(QString, tab);
        QFETCH(QString, empty);
        CatalogWindow& window = open(QStringLiteral("/library?tab=") + tab, 480);
        QTRY_VERIFY(window.find(empty));
        QVERIFY(!window.find(QStringLiteral("librarySectionError")));
    }

    // While the liked tracks are on their way their page shows the placeholder, which the page
    // makes once it has asked for them, and then the list in its place.
    void likedTracksShowThePlaceholderUntilTheyArrive()
    {
        const QJsonObject tracks{{QStringLiteral("path"), QStringLiteral("/favorites/tracks")}};
        m_fixture.service->control(QStringLiteral("hold"), tracks);
        CatalogWindow& window = open(QStringLiteral("/library?tab=tracks"), 480);
        QTRY_VERIFY(window.find(QStringLiteral("skeletonTrackList")));
        QTRY_COMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/favorites/tracks")), 1);
        QVERIFY(!window.find(QStringLiteral("favTracksList")));
        m_fixture.service->control(QStringLiteral("release"), tracks);
        QTRY_VERIFY(window.find(QStringLiteral("favTracksList")));
        QVERIFY(!window.find(QStringLiteral("skeletonTrackList")));
        QVERIFY(window.find(QStringLiteral("libraryTracksEmpty")));
    }

    void aFailedSectionRetriesItsOwnSource()
    {
        failRoute(*m_fixture.service, QStringLiteral("/favorites/posts"), 500);
        CatalogWindow& window = open(QStringLiteral("/library?tab=posts"), 480);
        QQuickItem* error = nullptr;
        QTRY_VERIFY((error = window.find(QStringLiteral("librarySectionError"))) != nullptr);
        QCOMPARE(CatalogWindow::find(error, QStringLiteral("cvEmptyStateTitle"))->property("text").toString(), QStringLiteral("خطای سرور"));
        m_fixture.service->control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/favorites/posts")}});
        const int tracksAsked = window.requestCount(QStringLiteral("GET"), QStringLiteral("/favorites/tracks"));
        window.click(CatalogWindow::find(error, QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY(window.find(QStringLiteral("favPostsEmpty")));
        QCOMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/favorites/tracks")), tracksAsked);
    }

    void playlistRowsTellTheirCountAndVisibility()
    {
        CatalogWindow& window = open(QStringLiteral("/library?tab=playlists"), 480);
        QTRY_COMPARE(texts(QStringLiteral("trackRowSubtitle")),
                     (QStringList{"7 ترک · عمومی", "5 ترک", "3 ترک"}));
        QVERIFY(window.find(QStringLiteral("playlistsNew")));
    }

    void clearingTheHistoryShowsItsEmptyPanel()
    {
        // One entry: the button still ends the list.
        m_fixture.serve(QStringLiteral("player_history"), QJsonArray{serviceTrack(1043, 0, QStringLiteral("یک"), {}, 20)});
        CatalogWindow& window = open(QStringLiteral("/library?tab=recent"), 480);
        QTRY_COMPARE(texts(QStringLiteral("trackRowTitle")), QStringList{"یک"});
        // A list with rows does not make its empty panel, not even hidden.
        QVERIFY(!window.find(QStringLiteral("libraryTracksEmpty"), false));
        QTRY_VERIFY(window.find(QStringLiteral("recentClear")));
        window.click(QStringLiteral("recentClear"));
        QTRY_VERIFY(window.find(QStringLiteral("libraryTracksEmpty")));
        QVERIFY(!window.find(QStringLiteral("recentClear")));
    }
};

LIRAFON_TEST_MAIN(LibraryScreenTest)
#include "tst_library_screen.moc"
