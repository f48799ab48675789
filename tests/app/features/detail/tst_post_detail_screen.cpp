// The post page end to end in the client's root view, signed in as the demo user over the demo
// catalog with the real audio handler: a playlist post handing over to the playlist page, a single
// playable track put in the page's place by the player, the body of a locked single, of an album
// and of a post without tracks, a locked row's sign-in gate, a row that plays the post from
// itself, the menus' tracks and lyrics, the desktop body, and a failed read with its retry.
#include "../catalog_window.h"

#include "providers/catalog_providers.h"
#include "services/download/download_preferences.h"
#include "features/detail/detail_texts.h"
#include "widgets/player/play_actions.h"

#include "client_harness.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Serves both to open a post and to check where the router stands, so the two cannot drift apart.
QString location(qint64 postId)
{
    return QStringLiteral("/post/%1").arg(postId);
}

} // namespace

// Each test opens its post on a freshly reset fixture and follows one outcome: the items shown,
// the router's location, the number of requests, the handler's queue or the download database.
// Many checks are that nothing happened, such as no track request; those come after a wait or a
// settle, as they would pass trivially right after the click.
class TestPostDetailScreen : public QObject {
    Q_OBJECT

    // Opens the post's page over the home page and waits for its body.
    std::unique_ptr<CatalogWindow> openPost(qint64 postId, QSize size = {480, 860})
    {
        auto window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/home"), size);
        window->router()->push(location(postId));
        // Posts that hand over to another page (1501, 1002) and the failing read are opened by
        // their tests without this helper, which would wait up to 10 s for the body. A timeout
        // only warns, because QVERIFY cannot leave a function that returns a value.
        if (!QTest::qWaitFor([&window] { return window->find(QStringLiteral("postBody")) != nullptr; }, 10000))
            qWarning() << "the post's body did not show";
        window->settle();
        return window;
    }

    // An item of the window's sheets as well as of its pages.
    static QQuickItem* findAnywhere(CatalogWindow& window, const QString& name)
    {
        return CatalogWindow::find(window.window->view().contentItem(), name);
    }

    // The open track menu, a sheet over the window, found by its header.
    static QObject* trackMenu(CatalogWindow& window)
    {
        // Climbs from the header to the popup that holds it, whose "track" and "lyric" properties
        // the tests read. A closed menu has no header to find, and the result is null.
        for (QObject* object = findAnywhere(window, QStringLiteral("trackMenuHeader")); object; object = object->parent()) {
            if (object->inherits("QQuickPopup"))
                return object;
        }
        return nullptr;
    }

    // The path of the request that playing a track makes, with the index counted from 0. The tests
    // count it to tell whether playback began: one for a played track, none for a locked one.
    QString requestedTrack(qint64 postId, int index) { return QStringLiteral("/player/track/%1/%2").arg(postId).arg(index); }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->reset(); }

    void aPlaylistPostShowsThePlaylistPage()
    {
        CatalogWindow window(*m_fixture, QStringLiteral("/home"));
        window.router()->push(location(1501));
        QQuickItem* playlist = nullptr;
        QTRY_VERIFY(playlist = window.find(QStringLiteral("playlistScreen")));
        QCOMPARE(playlist->property("playlistId").toInt(), 1501);
        QTRY_VERIFY(window.find(QStringLiteral("playlistBody")));
        // The playlist page is shown under the post's own address; the router is not sent on to
        // another location.
        QCOMPARE(window.router()->location(), location(1501));
        QVERIFY(!window.find(QStringLiteral("postBody")));
        QCOMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/playlists/admin/1501")), 1);
    }

    void onePlayableTrackPlaysInThePagesPlaceOnce()
    {
        CatalogWindow window(*m_fixture, QStringLiteral("/home"));
        window.router()->push(location(1002));
        // The post is read again while the page waits for its first frame: it still plays once.
        window.container().invalidate(postDetailProvider(1002));
        window.container().invalidate(postDetailProvider(1002));
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/player"));
        // The repeated invalidations above must not add up to more than this one request.
        QTRY_COMPARE(window.requestCount(QStringLiteral("GET"), requestedTrack(1002, 0)), 1);
        const PlayQueue& queue = m_fixture->handler->playQueue();
        QCOMPARE(queue.size(), 1);
        QCOMPARE(queue.current().postId, qint64(1002));
        QCOMPARE(queue.current().trackIndex, qint64(0));
        window.settle();
        // A further read once the track plays must not start it again. The two settles after it
        // give a second request time to reach the service before the count is compared.
        window.container().invalidate(postDetailProvider(1002));
        window.settle();
        window.settle();
        QCOMPARE(window.requestCount(QStringLiteral("GET"), requestedTrack(1002, 0)), 1);
        // The player took the post's place: back returns to the page before it.
        QVERIFY(window.router()->canPop());
        window.router()->pop();
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/home"));
    }

    void rowsAreNumberedFromTwoTracksOn_data()
    {
        QTest::addColumn<qint64>("postId");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("downloadLabel");
        // Post 1901 has a single track, so its row carries no number and the button has the plain
        // download label; post 1001 with six tracks gets both the numbers and the album's label.
        QTest::newRow("one locked track") << qint64(1901) << 1 << false << true << text(detail_texts::kDownload);
        QTest::newRow("an album") << qint64(1001) << 6 << true << false << text(detail_texts::kDownloadAlbum);
    }
    void rowsAreNumberedFromTwoTracksOn()
    {
        QFETCH(qint64, postId);
        QFETCH(int, rows);
        QFETCH(bool, numbered);
        QFETCH(bool, locked);
        QFETCH(QString, downloadLabel);
        auto window = openPost(postId);
        for (int i = 0; i < rows; ++i) {
            QQuickItem* row = window->find(QStringLiteral("postTrack%1").arg(i), false);
            QVERIFY(row);
            // -1 is the index of a row without a number. In the album row i holds i + 1, so its
            // six rows run from 1 to 6.
            QCOMPARE(row->property("index").toInt(), numbered ? i + 1 : -1);
            QCOMPARE(row->property("disabled").toBool(), locked);
        }
        // The name one past the last row must be missing, which makes the count exact: with 6 rows
        // there is no postTrack6.
        QVERIFY(!window->find(QStringLiteral("postTrack%1").arg(rows), false));
        QVERIFY(window->find(QStringLiteral("albumActions")));
        QQuickItem* download = window->find(QStringLiteral("albumDownload"), false);
        QVERIFY(download->isVisible());
        QCOMPARE(download->property("label").toString(), downloadLabel);
        // Opening the page must not start anything by itself. The locked single stays on its own
        // page, unlike the playable single 1002, which goes straight to the player.
        QCOMPARE(window->requestCount(QStringLiteral("GET"), requestedTrack(postId, 0)), 0);
        QCOMPARE(window->router()->location(), location(postId));
    }

    void aPostWithoutTracksHasNoActionsAndAMenuWithoutASource()
    {
        auto window = openPost(1902);
        QQuickItem* note = window->find(QStringLiteral("postNoTracks"));
        QVERIFY(note);
        QCOMPARE(CatalogWindow::find(note, QStringLiteral("cvEmptyStateTitle"))->property("text").toString(),
                 text(detail_texts::kNoTracks));
        QVERIFY(!window->find(QStringLiteral("albumActions")));
        QVERIFY(!window->find(QStringLiteral("postTrackList")));
        window->click(QStringLiteral("postMore"));
        QObject* menu = nullptr;
        QTRY_VERIFY(menu = trackMenu(*window));
        // With no track to describe, the menu gets one made from the post: the post's id and
        // title, index 0 and no source.
        const QVariant track = menu->property("track");
        QCOMPARE(track.value<TrackLight>().postId, qint64(1902));
        QCOMPARE(track.value<TrackLight>().trackIndex, qint64(0));
        QCOMPARE(track.value<TrackLight>().hasSource, false);
        QCOMPARE(track.value<TrackLight>().title, QStringLiteral("پست بی‌ترک"));
    }

    void aLockedRowWithASignInGateAsksForSignIn()
    {
        auto window = openPost(1901);
        window->click(QStringLiteral("postTrack0"));
        QTRY_VERIFY(findAnywhere(*window, QStringLiteral("playbackSheetTitle")));
        QCOMPARE(findAnywhere(*window, QStringLiteral("playbackSheetTitle"))->property("text").toString(),
                 text(play_texts::kSignInTitle));
        // Settling first gives a wrongly started playback the time to send its request or to
        // change the location before both are checked.
        window->settle();
        QCOMPARE(window->requestCount(QStringLiteral("GET"), requestedTrack(1901, 0)), 0);
        QCOMPARE(window->router()->location(), location(1901));
    }

    void aRowPlaysThePostFromItself()
    {
        auto window = openPost(1001);
        window->click(QStringLiteral("postTrack2"));
        QTRY_COMPARE(window->router()->location(), QStringLiteral("/player"));
        QTRY_COMPARE(window->requestCount(QStringLiteral("GET"), requestedTrack(1001, 2)), 1);
        const PlayQueue& queue = m_fixture->handler->playQueue();
        // The queue holds all six tracks of the post, not just those from the pressed row on; the
        // row sets the index, and row 2 is track 2 as both count from 0.
        QCOMPARE(queue.size(), 6);
        QCOMPARE(queue.index(), 2);
        QCOMPARE(queue.current().trackIndex, qint64(2));
        // The post page stays beneath the player.
        window->router()->pop();
        QTRY_COMPARE(window->router()->location(), location(1001));
    }

    void aTrackMenuWithoutItsOwnLyricGetsThePosts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("own");
        QTest::newRow("a track with its lyric") << 1 << true;
        QTest::newRow("a track without one") << 2 << false;
    }
    void aTrackMenuWithoutItsOwnLyricGetsThePosts()
    {
        QFETCH(int, row);
        QFETCH(bool, own);
        auto window = openPost(1001);
        // Read from the container the page itself uses, so the expected lyrics are the loaded
        // ones. openPost has already waited for the body.
        const PostDetail post = window->container().read(postDetailProvider(1001)).value();
        // Without a lyric on the post, the row that falls back to it would expect an empty text
        // and could pass with no fallback at all.
        QVERIFY(!post.lyric.isEmpty());
        window->click(QStringLiteral("postTrackMore%1").arg(row));
        QObject* menu = nullptr;
        QTRY_VERIFY(menu = trackMenu(*window));
        // Row 1 keeps the lyric of its own track; row 2 has none and gets the post's.
        QCOMPARE(menu->property("lyric").toString(), own ? post.tracks.at(row).lyric : post.lyric);
        QCOMPARE(menu->property("track").value<TrackLight>().trackIndex, qint64(row));
        QVERIFY(menu->property("track").value<TrackLight>().hasSource);
    }

    void theDesktopBodyHasTheHeroAndTheTable_data()
    {
        QTest::addColumn<qint64>("postId");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("tracksHeader");
        QTest::newRow("an album") << qint64(1001) << text(detail_texts::kAlbum) << true;
        // A locked single is labelled a song like the post without tracks, yet it still has the
        // table and the actions; those depend on there being a track, not on its being playable.
        QTest::newRow("a locked single") << qint64(1901) << text(detail_texts::kSong) << true;
        QTest::newRow("no tracks") << qint64(1902) << text(detail_texts::kSong) << false;
    }
    void theDesktopBodyHasTheHeroAndTheTable()
    {
        QFETCH(qint64, postId);
        QFETCH(QString, label);
        QFETCH(bool, tracksHeader);
        auto window = openPost(postId, {1440, 860});
        QQuickItem* hero = window->find(QStringLiteral("postDesktopHero"));
        QVERIFY(hero);
        QVERIFY(!window->find(QStringLiteral("detailHeader")));
        QCOMPARE(hero->height(), 420.0);
        QCOMPARE(CatalogWindow::find(hero, QStringLiteral("postDesktopHeroLabel"))->property("text").toString(), label);
        // Searched in the hero's corner and not in the whole window, so the check covers the
        // button's place as well as its presence.
        QVERIFY(CatalogWindow::find(CatalogWindow::find(hero, QStringLiteral("postDesktopHeroCorner")), QStringLiteral("postMore")));
        QCOMPARE(CatalogWindow::find(hero, QStringLiteral("albumActions")) != nullptr, tracksHeader);
        QQuickItem* header = window->find(QStringLiteral("sectionHeaderTitle"));
        // The title's text is compared too, because another section's header can be the one found
        // when the post has no tracks. No header and a header with another title both count as no
        // track table.
        QCOMPARE(header && header->property("text").toString() == text(detail_texts::kTracksTitle), tracksHeader);
        // The desktop table numbers even a lone track: post 1901 has number 1 here, while its
        // narrow row keeps index -1.
        if (tracksHeader)
            QCOMPARE(window->find(QStringLiteral("postTrack0"))->property("number").toInt(), 1);
        // Without the track count: the facts start with the views or the date.
        QVERIFY(!CatalogWindow::find(hero, QStringLiteral("postDesktopHeroFacts"), false)
                     ->property("text").toString().contains(text(detail_texts::kTrackCountSuffix)));
    }

    void theNarrowHeaderCountsTheTracks()
    {
        auto window = openPost(1001);
        QQuickItem* header = window->find(QStringLiteral("detailHeader"));
        QVERIFY(header);
        QCOMPARE(header->height(), 358.0);
        const QString facts = CatalogWindow::find(header, QStringLiteral("detailHeaderFacts"))->property("text").toString();
        // Only the start of the line is compared, the track count followed by the views; what
        // comes after the second separator is left open. The whole line is printed on a failure.
        QVERIFY2(facts.startsWith(QStringLiteral("6 ترک • 117736 بازدید • ")), qPrintable(facts));
        QCOMPARE(CatalogWindow::find(header, QStringLiteral("artistNameTextLabel"))->property("text").toString(),
                 window->container().read(postDetailProvider(1001)).value().artists().first().name);
        QVERIFY(window->find(QStringLiteral("relatedRow")));
        QVERIFY(window->find(QStringLiteral("genreChip0")));
    }

    void aFailedReadShowsItsMessageAndRetries()
    {
        // Set before the window exists, so that the page's first read already meets the failure.
        failRoute(*m_fixture->service, QStringLiteral("/posts/1001"), 500);
        CatalogWindow window(*m_fixture, QStringLiteral("/home"), {480, 860});
        window.router()->push(location(1001));
        QQuickItem* failure = nullptr;
        QTRY_VERIFY(failure = window.find(QStringLiteral("postFailure")));
        QCOMPARE(CatalogWindow::find(failure, QStringLiteral("cvEmptyStateTitle"))->property("text").toString(),
                 QStringLiteral("خطای سرور"));
        QVERIFY(window.find(QStringLiteral("cvCircleBack")));
        // The route has to work again before the button is pressed, or the retry would run into
        // the same 500.
        m_fixture->service->control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/posts/1001")}});
        window.click(CatalogWindow::find(failure, QStringLiteral("cvEmptyStateAction")));
        QTRY_VERIFY(window.find(QStringLiteral("postBody")));
        // Two reads in all, the failed one and the retry: the page must not have tried again on
        // its own in between.
        QCOMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/posts/1001")), 2);
    }

    void theAlbumButtonDownloadsEveryTrackIntoAFolderOfThePostsTitle()
    {
        auto window = openPost(1029);
        DownloadDb& db = *window->services->downloadDb;
        // Starts from an empty database, since a folder left over from before would break the
        // check for exactly one.
        await(db.clear());
        // With false stored here the click alone has to start the downloads; the test answers no
        // question about the quality.
        await(window->container().read(askDownloadQualityProvider.notifier())->store(false));
        window->click(window->find(QStringLiteral("albumDownload")));
        QList<DownloadFolderRow> folders;
        // Each pass takes the first value of a new watch and keeps it in folders, until the
        // click's folder has been written.
        QTRY_VERIFY(!(folders = await(db.watchFolders()->first())).isEmpty());
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders.first().name, window->container().read(postDetailProvider(1029)).value().title);
        for (qint64 index = 0; index < 3; ++index) {
            QTRY_VERIFY(await(db.find(1029, index)).has_value());
            // Each track's row must point at the one new folder by its id, not merely exist.
            QCOMPARE(await(db.find(1029, index))->folderId, std::optional<qint64>(folders.first().id));
        }
        // Indexes 0 to 2 are there and 3 is not, so exactly the post's three tracks were queued.
        QVERIFY(!await(db.find(1029, 3)).has_value());
        // Nothing is left downloading when the client goes.
        for (qint64 index = 0; index < 3; ++index)
            QTRY_COMPARE_WITH_TIMEOUT(await(db.find(1029, index))->status, DownloadStatus::completed, 30000);
    }

private:
    std::unique_ptr<HandlerFixture> m_fixture;
};

LIRAFON_TEST_MAIN(TestPostDetailScreen)
#include "tst_post_detail_screen.moc"
