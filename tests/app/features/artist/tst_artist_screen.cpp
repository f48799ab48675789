// The artist page over the fake service's demo catalog. Its state object alone: the tabs an
// artist gets with the reels feature on, off or without a configuration, and the reels tab that
// joins once the artist's first page of reels arrives. Then end to end in the client's root view,
// signed in as the demo user: the tabs and the heroes at three widths, a top track that plays, the
// share that copies the artist's link, shuffle play and its entry disabled without top tracks,
// the failure with its retry, an artist without works, and a description drawn as plain text.
#include "../catalog_window.h"

#include "providers/catalog_providers.h"
#include "core/platform/cv_share.h"
#include "features/artist/artist_screen_state.h"
#include "features/artist/artist_texts.h"

#include "../../data/repositories/request_log.h"
#include "client_harness.h"
#include "qml_engine.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The demo catalog's artists: one with works and reels, one with works and no reels, one with
// only a description (no works, no reels).
constexpr qint64 kWithReels = 104;
constexpr qint64 kWithoutReels = 112;
constexpr qint64 kDescriptionOnly = 106;

// Reads the kinds from the model the state object exposes to QML. The role is looked up by its
// name, so the test does not depend on the role's number.
QStringList tabKinds(QObject* state)
{
    QStringList kinds;
    auto* tabs = state->property("tabs").value<QAbstractItemModel*>();
    for (int row = 0; row < tabs->rowCount(); ++row)
        kinds.append(tabs->data(tabs->index(row, 0), tabs->roleNames().key("kind")).toString());
    return kinds;
}

// The view crosses the QML property as a number, so callers compare it with the enum value cast to
// int.
int view(QObject* state)
{
    return state->property("view").toInt();
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The artist as the service's reply holds it, served in place of the catalog's.
QByteArray servedArtist(const QJsonObject& artist)
{
    // The artist goes under "data" next to an "ok" flag, so a test passes only the artist's own
    // fields.
    return QJsonDocument(QJsonObject{{"ok", true}, {"data", artist}}).toJson(QJsonDocument::Compact);
}

} // namespace

// All tests share one HandlerFixture, which is reset before each of them. Tests of the state
// object alone go through stateFor, which gives them a client and container of their own over the
// shared service. The end-to-end tests go through openArtist, whose window uses the fixture
// itself, so they can also look at its playback handler.
class TestArtistScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<HandlerFixture> m_fixture;

    FakeServiceProcess& service() { return *m_fixture->service; }

    // Picks the reels feed's requests out of the service's log. The log is read anew on each call,
    // so the count can be polled; tests that expect exactly one request rely on the reset in
    // init().
    QList<SeenRequest> feedRequests()
    {
        QList<SeenRequest> feed;
        for (const SeenRequest& request : seenRequests(service())) {
            if (request.method == u"GET" && request.path == u"/releases")
                feed.append(request);
        }
        return feed;
    }

    // Matches by path alone, whatever the method, query or outcome, so a request that was answered
    // with a failure counts as asked too.
    bool asked(const QString& path)
    {
        const QList<SeenRequest> seen = seenRequests(service());
        return std::any_of(seen.cbegin(), seen.cend(), [&path](const SeenRequest& request) { return request.path == path; });
    }

    // The page's state object alone, in a container of its own over the service.
    struct StateOnly {
        // The order of these members matters. The QML harness is built on the client's container,
        // and members are destroyed in reverse, so the state object goes first, then the harness,
        // then the client it depends on.
        ClientHarness client;
        QmlHarness qml{*client.container};
        std::unique_ptr<QObject> state;
    };

    std::unique_ptr<StateOnly> stateFor(qint64 artistId)
    {
        auto made = std::make_unique<StateOnly>();
        // The session is stored before the state object exists, so that the object is created with
        // the demo user already signed in.
        saveOpenedSession(service(), *made->client.tokens);
        // The object is made from a two-line QML source with the artist's id written into it,
        // which also exercises the type's registration in the Lirafon.Artist module.
        made->state = made->qml.create(QStringLiteral("import Lirafon.Artist\nArtistScreenState { artistId: %1 }").arg(artistId).toUtf8());
        return made;
    }

    std::unique_ptr<CatalogWindow> openArtist(qint64 id, QSize size = {1280, 860})
    {
        auto window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/artist/%1").arg(id), size);
        // The page is settled when one of its three end views exists: the scrolling tabs, the page
        // without works or the failure. Running out of time only logs a warning; the test then
        // fails at its own lookup of the view it expects.
        if (!QTest::qWaitFor([&window] { return window->find(QStringLiteral("artistScroll")) || window->find(QStringLiteral("artistNoWorks"))
                                                   || window->find(QStringLiteral("artistFailure")); },
                             10000))
            qWarning() << "the artist page did not settle";
        window->settle();
        return window;
    }

    // Searches from the content item of the whole view. The tests use it for the share sheet and
    // the snack bar.
    QQuickItem* shown(CatalogWindow& window, const QString& name)
    {
        return QmlWindow::find(window.window->view().contentItem(), name);
    }

    // Gives the state object behind the open page, or null when the artist screen is not found.
    QObject* pageState(CatalogWindow& window)
    {
        QQuickItem* screen = window.find(QStringLiteral("artistScreen"));
        return screen ? screen->property("page").value<QObject*>() : nullptr;
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    // Runs before each test and each table row. The clipboard is cleared because the share test
    // polls it, and text left by an earlier run could satisfy that wait before the click has had
    // its effect.
    void init()
    {
        m_fixture->reset();
        QGuiApplication::clipboard()->clear();
    }

    void tabsByTheReelsFeature_data()
    {
        QTest::addColumn<qint64>("artist");
        QTest::addColumn<QString>("configuration");   // "on", "off" or "none"
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("feedAsked");
        QTest::newRow("reels on, an artist with reels")
            << kWithReels << QStringLiteral("on") << QStringList{"top", "albums", "singles", "reels", "about"} << true;
        // The feed has to be asked even when it turns out to hold nothing for the artist, which is
        // why feedAsked is a column of its own and cannot be derived from the kinds.
        QTest::newRow("reels on, an artist without reels")
            << kWithoutReels << QStringLiteral("on") << QStringList{"top", "singles", "about"} << true;
        // The same artist as in the first row, so the feature alone accounts for the missing reels
        // tab. The feed must not even be requested.
        QTest::newRow("reels off") << kWithReels << QStringLiteral("off")
                                   << QStringList{"top", "albums", "singles", "about"} << false;
        QTest::newRow("no configuration") << kWithReels << QStringLiteral("none")
                                          << QStringList{"top", "albums", "singles", "about"} << false;
        QTest::newRow("description only") << kDescriptionOnly << QStringLiteral("on") << QStringList{"about"} << true;
    }

    void tabsByTheReelsFeature()
    {
        QFETCH(qint64, artist);
        QFETCH(QString, configuration);
        QFETCH(QStringList, kinds);
        QFETCH(bool, feedAsked);
        // The replies are changed before the state object is created, since its creation starts
        // the requests. "on" needs no branch, as the service's own configuration is then left as
        // it is.
        if (configuration == u"off") {
            QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/app_config.json"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
            // QJsonObject hands out values as copies, so the changed features have to be put back
            // into the configuration; editing the copy alone would leave reels switched on.
            QJsonObject features = config.value("features").toObject();
            features.insert("reels", false);
            config.insert("features", features);
            serveFixture(service(), QStringLiteral("app_config"), config);
        } else if (configuration == u"none") {
            // A configuration that could not be fetched is what "none" means here, and the
            // expected tabs treat it like a feature that is off.
            failRoute(service(), QStringLiteral("/app/config"), 503);
        }
        auto page = stateFor(artist);
        QVERIFY(page->state);
        QTRY_COMPARE_WITH_TIMEOUT(view(page->state.get()), int(ArtistScreenState::Tabs), 10000);
        // The configuration has answered (or failed) and, with the feature on, so has the feed.
        QTRY_VERIFY(asked(QStringLiteral("/app/config")));
        if (feedAsked)
            QTRY_COMPARE(feedRequests().size(), 1);
        QTRY_COMPARE(tabKinds(page->state.get()), kinds);
        // The comparison above passes as soon as the tabs match once. After this pause they are
        // compared again, so that a reels tab arriving late, or a second feed request, is still
        // caught.
        QTest::qWait(200);
        QCOMPARE(tabKinds(page->state.get()), kinds);
        QCOMPARE(feedRequests().size(), feedAsked ? 1 : 0);
    }

    void theReelsTabJoinsOnceTheFeedArrives()
    {
        // The feed's reply is held back before the page is created. That fixes the order of
        // arrival: the artist is shown first and the reels can only follow on release.
        service().control(QStringLiteral("hold"), {{"path", "/releases"}});
        auto page = stateFor(kWithReels);
        QTRY_COMPARE_WITH_TIMEOUT(feedRequests().size(), 1, 10000);
        const SeenRequest request = feedRequests().first();
        // The first page asks for 20 entries and is limited to this artist by its id.
        QCOMPARE(request.query, (QueryItems{{"page", "1"}, {"per_page", "20"}, {"artist", QString::number(kWithReels)}}));
        QTRY_COMPARE(view(page->state.get()), int(ArtistScreenState::Tabs));
        // The request is known to be out by now and its reply is held, so the missing tab shows
        // that the page does not wait for the feed.
        QVERIFY(!tabKinds(page->state.get()).contains("reels"));
        // The page chose its first tab, which stays chosen when the reels tab joins.
        QCOMPARE(page->state->property("currentTab").toString(), QStringLiteral("top"));
        service().control(QStringLiteral("release"), {{"path", "/releases"}});
        QTRY_VERIFY(tabKinds(page->state.get()).contains("reels"));
        // Reels are inserted before about, so the list changes under the selection; the current
        // tab is kept by its kind and must not move.
        QCOMPARE(page->state->property("currentTab").toString(), QStringLiteral("top"));
        QCOMPARE(page->state->property("reels").value<QAbstractItemModel*>()->rowCount(), 1);
    }

    void aFailedFeedShowsNoReelsTab()
    {
        failRoute(service(), QStringLiteral("/releases"), 500);
        auto page = stateFor(kWithReels);
        QTRY_COMPARE_WITH_TIMEOUT(feedRequests().size(), 1, 10000);
        QTRY_COMPARE(view(page->state.get()), int(ArtistScreenState::Tabs));
        // The tab list lacks reels from the start, so polling for its absence would pass at once.
        // The pause gives the failed reply time to arrive and do harm before the list is checked.
        QTest::qWait(200);
        QCOMPARE(tabKinds(page->state.get()), (QStringList{"top", "albums", "singles", "about"}));
    }

    void thePageAtThreeWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        // The wide hero is expected at 1440 but not at 800. The list test further down treats 1280
        // as desktop too.
        QTest::newRow("narrow") << 480 << false;
        QTest::newRow("medium") << 800 << false;
        QTest::newRow("wide") << 1440 << true;
    }

    void thePageAtThreeWidths()
    {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        auto window = openArtist(kWithReels, {width, 860});
        QVERIFY(window->find(QStringLiteral("artistScroll")));
        // The two checks together demand exactly one hero at each width: the expected one is
        // present and the other is absent.
        QCOMPARE(window->find(QStringLiteral("desktopArtistHero")) != nullptr, desktop);
        QCOMPARE(window->find(QStringLiteral("artistHero")) != nullptr, !desktop);
        // Polled because the reels tab depends on a second request that may finish after the page
        // has settled. The other tabs come with the artist and are looked up directly.
        QTRY_VERIFY(window->find(QStringLiteral("artistTab_reels")));
        for (const char* kind : {"top", "albums", "singles", "about"})
            QVERIFY2(window->find(QStringLiteral("artistTab_") + QLatin1String(kind)), kind);
        const QString nameItem = desktop ? QStringLiteral("desktopArtistHeroName") : QStringLiteral("artistHeroName");
        // The expected artist is read from the provider in the window's own container, so the test
        // follows the demo catalog instead of repeating its texts. It holds a value by now because
        // the scrolling page is already shown.
        const Artist artist = window->container().read(artistProvider(kWithReels)).value();
        QCOMPARE(window->find(nameItem)->property("text").toString(), artist.name);
        // The counters: the plays, a dot, the followers.
        QQuickItem* stats = window->find(QStringLiteral("artistStatsRow"));
        QVERIFY(stats);
        QVERIFY(CatalogWindow::find(stats, QStringLiteral("artistStatDot")));
        // The top tracks are the open tab, numbered from 1.
        QVERIFY(window->find(QStringLiteral("artistTopTracks")));
        QQuickItem* first = window->find(QStringLiteral("artistTopTrack"));
        QVERIFY(first);
        // The wide and the narrow row name this property differently, but both count from 1.
        QCOMPARE(first->property(desktop ? "number" : "index").toInt(), 1);
        if (desktop)
            return;
        // The narrow hero collapses as the page scrolls, its title showing only at the end.
        QQuickItem* scroll = window->find(QStringLiteral("artistScroll"));
        QQuickItem* title = window->find(QStringLiteral("artistHeroTitle"));
        QCOMPARE(title->opacity(), 0.0);
        // Scrolls by exactly the distance between the open and the collapsed height, 340 - 56 =
        // 284, which leaves the hero at 56 with its title fully opaque.
        scroll->setProperty("contentY", 340 - 56);
        window->settle();
        QCOMPARE(window->find(QStringLiteral("artistHero"))->height(), 56.0);
        QCOMPARE(title->opacity(), 1.0);
    }

    void aTopTrackPlaysTheList_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("desktop") << 1280;
    }

    void aTopTrackPlaysTheList()
    {
        QFETCH(int, width);
        auto window = openArtist(kWithReels, {width, 860});
        const Artist artist = window->container().read(artistProvider(kWithReels)).value();
        QVERIFY(artist.topTracks.size() >= 2);
        // The second row of the open tab.
        QQuickItem* list = window->find(QStringLiteral("artistTopTracks"));
        QList<QQuickItem*> rows;
        // Walks the visual tree depth first. A std::function is used because the lambda calls
        // itself by name. isVisible() also takes the parents into account, so rows inside a hidden
        // parent are not collected.
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->isVisible() && item->objectName() == u"artistTopTrack")
                rows.append(item);
            for (QQuickItem* child : item->childItems())
                collect(child);
        };
        collect(list);
        QCOMPARE(rows.size(), artist.topTracks.size());
        // The second row is tapped on purpose: a queue that always started at its first entry
        // would pass with row one. The size check above also ensures that this index exists.
        window->click(rows.at(1));
        const TrackLight played = artist.topTracks.at(1);
        // The whole list is the queue, its current entry the tapped track, which the handler loads.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->handler->playQueue().size(), int(artist.topTracks.size()), 15000);
        const QueueEntry& current = m_fixture->handler->playQueue().current();
        // A track is identified by its post and its index within that post, so both are compared.
        QCOMPARE(current.postId, played.postId);
        QCOMPARE(current.trackIndex, played.trackIndex);
        // Waits until the handler has a track at all, since the next line reads through the value.
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->handler->trackStream().value(), 15000);
        QCOMPARE(m_fixture->handler->trackStream().value()->postId, played.postId);
        QCOMPARE(window->router()->location(), QStringLiteral("/player"));
    }

    void theShareCopiesTheLinkAndSaysSo()
    {
        auto window = openArtist(kWithReels);
        const Artist artist = window->container().read(artistProvider(kWithReels)).value();
        QVERIFY(!artist.shareUrl.isEmpty());
        window->click(QStringLiteral("artistMore"));
        QTRY_VERIFY(shown(*window, QStringLiteral("artistMoreShare")));
        QVERIFY(shown(*window, QStringLiteral("artistMoreShuffle"))->isEnabled());
        window->click(shown(*window, QStringLiteral("artistMoreShare")));
        // The copied text begins with the artist's name and ends with the link on a line of its
        // own. Only the first check needs polling, as the text is complete once it ends with the
        // link.
        QTRY_VERIFY(QGuiApplication::clipboard()->text().endsWith(u'\n' + artist.shareUrl));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(artist.name));
        QTRY_VERIFY(shown(*window, QStringLiteral("cvSnackBar")));
        QCOMPARE(shown(*window, QStringLiteral("cvSnackBarText"))->property("text").toString(), CvShare::linkCopiedText());
        QTRY_VERIFY(!shown(*window, QStringLiteral("artistMoreSheet")));
    }

    void shufflePlaysTheTopTracksWithShuffleOn()
    {
        auto window = openArtist(kWithReels);
        const Artist artist = window->container().read(artistProvider(kWithReels)).value();
        // Shuffle must be off beforehand, otherwise finding it on after the click would prove
        // nothing.
        QVERIFY(m_fixture->handler->playbackState().value().shuffleMode == ShuffleMode::none);
        window->click(QStringLiteral("artistMore"));
        QTRY_VERIFY(shown(*window, QStringLiteral("artistMoreShuffle")));
        window->click(shown(*window, QStringLiteral("artistMoreShuffle")));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->handler->playQueue().size(), int(artist.topTracks.size()), 15000);
        QVERIFY(m_fixture->handler->playbackState().value().shuffleMode == ShuffleMode::all);
        const QueueEntry& current = m_fixture->handler->playQueue().current();
        // Shuffling may start with any of the tracks, so no particular one is expected. The
        // current entry only has to be one of the artist's top tracks, and one that has a source
        // to play.
        QVERIFY(std::any_of(artist.topTracks.cbegin(), artist.topTracks.cend(), [&current](const TrackLight& track) {
            return track.hasSource && track.postId == current.postId && track.trackIndex == current.trackIndex;
        }));
    }

    void shuffleNeedsTopTracks()
    {
        auto window = openArtist(kDescriptionOnly);
        QVERIFY(window->find(QStringLiteral("artistScroll")));
        window->click(QStringLiteral("artistMore"));
        QTRY_VERIFY(shown(*window, QStringLiteral("artistMoreShuffle")));
        // The entry stays in the sheet but is disabled. It is looked up only after the wait above
        // has seen it, so a missing entry cannot be mistaken for a disabled one.
        QVERIFY(!shown(*window, QStringLiteral("artistMoreShuffle"))->isEnabled());
    }

    void aFailureOffersARetry()
    {
        // The failure is set up before the window opens, so the very first load hits it and there
        // is no earlier artist to fall back on.
        failRoute(service(), QStringLiteral("/artists/%1").arg(kWithReels), 500);
        auto window = openArtist(kWithReels, {480, 860});
        QQuickItem* failure = window->find(QStringLiteral("artistFailure"));
        QVERIFY(failure);
        QVERIFY(CatalogWindow::find(failure, QStringLiteral("artistBack")));
        QCOMPARE(CatalogWindow::find(failure, QStringLiteral("cvEmptyStateTitle"))->property("text").toString(),
                 QStringLiteral("خطای سرور"));
        // The route has to answer normally again before the retry is clicked, or the second load
        // would fail as well.
        service().control(QStringLiteral("clear"), {{"path", QStringLiteral("/artists/%1").arg(kWithReels)}});
        window->click(CatalogWindow::find(failure, QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY_WITH_TIMEOUT(window->find(QStringLiteral("artistScroll")), 10000);
    }

    void anArtistWithoutWorks()
    {
        const QJsonObject bare{{"id", 901}, {"name", QStringLiteral("هنرمند بی‌اثر")}};
        // Despite its name, failRoute also serves a successful reply when it is given status 200
        // and a body. The artist has only an id and a name, so every list and the description stay
        // empty.
        failRoute(service(), QStringLiteral("/artists/901"), 200, servedArtist(bare));
        auto window = openArtist(901, {800, 860});
        QQuickItem* noWorks = window->find(QStringLiteral("artistNoWorks"));
        QVERIFY(noWorks);
        QCOMPARE(CatalogWindow::find(noWorks, QStringLiteral("artistAppBarTitle"))->property("text").toString(),
                 bare.value("name").toString());
        QCOMPARE(CatalogWindow::find(noWorks, QStringLiteral("cvEmptyStateTitle"))->property("text").toString(),
                 text(artist_texts::kNoWorks));
    }

    void theDescriptionIsPlainText()
    {
        // The description is this artist's only content, so about is the only tab and opens
        // without a tap. The two paragraphs touch each other in the source, yet must come out with
        // a blank line between them.
        const QJsonObject artist{{"id", 902},
                                 {"name", QStringLiteral("هنرمند")},
                                 {"description", QStringLiteral("<p>سطر <b>یک</b></p><p>سطر دو &amp; <a href=\"x\">سه</a></p>")}};
        failRoute(service(), QStringLiteral("/artists/902"), 200, servedArtist(artist));
        auto window = openArtist(902);
        QVERIFY(window->find(QStringLiteral("artistScroll")));
        QCOMPARE(pageState(*window)->property("currentTab").toString(), QStringLiteral("about"));
        QQuickItem* about = window->find(QStringLiteral("artistAboutText"));
        QVERIFY(about);
        QCOMPARE(about->property("text").toString(), QStringLiteral("سطر یک\n\nسطر دو & سه"));
        // The text is already free of tags, but decoded entities can put "<" and "&" back into it.
        // Drawn as plain text, such characters appear as written and are not read as markup.
        QCOMPARE(about->property("textFormat").toInt(), int(Qt::PlainText));
    }

    void aTabTapShowsItsBody()
    {
        auto window = openArtist(kWithReels);
        QTRY_VERIFY(window->find(QStringLiteral("artistTab_albums")));
        window->click(QStringLiteral("artistTab_albums"));
        QTRY_VERIFY(window->find(QStringLiteral("artistAlbums")));
        // The body of the previous tab has to be gone, not merely covered by the new one.
        QVERIFY(!window->find(QStringLiteral("artistTopTracks")));
        QTRY_VERIFY(window->find(QStringLiteral("artistTab_reels")));
        window->click(QStringLiteral("artistTab_reels"));
        QTRY_VERIFY(window->find(QStringLiteral("reelTile")));
        // Returns to the albums after the reels, which checks that a tab's body comes back when it
        // is chosen a second time and brings the cards needed for the next click.
        window->click(QStringLiteral("artistTab_albums"));
        QTRY_VERIFY(window->find(QStringLiteral("artistCard")));
        const Artist artist = window->container().read(artistProvider(kWithReels)).value();
        window->click(QStringLiteral("artistCard"));
        // The clicked card is the first one found, so the address must carry the post id of the
        // artist's first album.
        QTRY_COMPARE(window->router()->location(), QStringLiteral("/post/%1").arg(artist.albums.first().postId));
    }
};

LIRAFON_TEST_MAIN(TestArtistScreen)
#include "tst_artist_screen.moc"
