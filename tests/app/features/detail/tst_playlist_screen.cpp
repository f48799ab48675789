// The official playlist page end to end in the client's root view, signed in as the demo user over
// the demo catalog with the real audio handler: an empty playlist, the artist line, the description
// as plain text, the action bar's place by window width, the more button in the desktop hero's
// corner, and a row without a source that starts the list at its first playable track.
#include "../catalog_window.h"

#include "features/detail/detail_texts.h"

#include "client_harness.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The text constants are plain char strings, so they are decoded as UTF-8 here before they are
// compared with the QString an item shows.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// One HandlerFixture serves the whole run and is reset before each test function and each data
// row. A test opens its own window with openPlaylist, looks items up by name and reads the outcome
// from their properties, the router, the counted requests or the handler's queue. The window is a
// local of the test, so it is gone before the next reset.
class TestPlaylistScreen : public QObject {
    Q_OBJECT

    // Opens the playlist's page over the home page and waits for it.
    std::unique_ptr<CatalogWindow> openPlaylist(qint64 id, QSize size = {480, 860})
    {
        auto window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/home"), size);
        window->router()->push(QStringLiteral("/playlist/%1").arg(id));
        // QVERIFY returns without a value, so it does not fit in a function that returns the
        // window; a timeout after 10 s only warns. The caller gets the window either way and has
        // to check the items it looks up.
        if (!QTest::qWaitFor([&window] { return window->find(QStringLiteral("playlistBody")) != nullptr; }, 10000))
            qWarning() << "the playlist did not show";
        window->settle();
        return window;
    }

    // The open track menu, a sheet over the window, found by its header.
    static QObject* trackMenu(CatalogWindow& window)
    {
        // The search starts at the view's content item because the sheet lies over the pages. From
        // the header it climbs the parents to the first popup, compared by class name, which needs
        // no private Qt header. Without a header, or without a popup above it, the result is null.
        for (QObject* object = CatalogWindow::find(window.window->view().contentItem(), QStringLiteral("trackMenuHeader"));
             object; object = object->parent()) {
            if (object->inherits("QQuickPopup"))
                return object;
        }
        return nullptr;
    }

    // A missing item gives a marker text instead of a null dereference, so the failed comparison
    // says what was not there.
    static QString shownText(QQuickItem* inside, const QString& name)
    {
        QQuickItem* item = CatalogWindow::find(inside, name);
        return item ? item->property("text").toString() : QStringLiteral("(not shown)");
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->reset(); }

    void anEmptyPlaylistCountsNoTracksAndOffersNothing_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("desktop") << 1440;
    }
    void anEmptyPlaylistCountsNoTracksAndOffersNothing()
    {
        QFETCH(int, width);
        auto window = openPlaylist(1951, {width, 860});
        QQuickItem* header = window->find(QStringLiteral("playlistHeader"));
        // The two layouts name their line of facts differently: 480 reads the narrow header's,
        // 1440 the desktop hero's.
        const QString facts = shownText(header, width >= 1024 ? QStringLiteral("postDesktopHeroFacts") : QStringLiteral("detailHeaderFacts"));
        QVERIFY2(facts.contains(QStringLiteral("0 ترک")), qPrintable(facts));
        QVERIFY(!window->find(QStringLiteral("playlistActionBar")));
        QVERIFY(!window->find(QStringLiteral("playlistTracks")));
        QCOMPARE(shownText(window->find(QStringLiteral("playlistNoTracks")), QStringLiteral("cvEmptyStateTitle")),
                 text(detail_texts::kEmptyPlaylist));
        QQuickItem* more = window->find(QStringLiteral("playlistMore"));
        QVERIFY(more);
        // The button exists but is disabled, as an empty list has no first track whose menu it
        // could open. The click below checks that a press really does nothing, and settling first
        // gives a late menu time to appear.
        QVERIFY(!more->isEnabled());
        window->click(more);
        window->settle();
        QVERIFY(!trackMenu(*window));
    }

    void theArtistLineOnlyWithAnArtist_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("artist");
        QTest::newRow("about an artist") << qint64(1501) << QStringLiteral("مهسا دریانورد");
        QTest::newRow("about no artist") << qint64(1502) << QString();
    }
    void theArtistLineOnlyWithAnArtist()
    {
        QFETCH(qint64, id);
        QFETCH(QString, artist);
        auto window = openPlaylist(id);
        QQuickItem* line = window->find(QStringLiteral("detailHeaderArtists"));
        // An empty name stands for no line at all, so one comparison covers both rows: 1501 needs
        // an item, 1502 needs null.
        QCOMPARE(line != nullptr, !artist.isEmpty());
        if (line) {
            QCOMPARE(shownText(line, QStringLiteral("artistNameTextLabel")), artist);
            // The line carries no artists to open.
            QVERIFY(!line->property("tappable").toBool());
        }
    }

    void theDescriptionIsPlainText()
    {
        auto window = openPlaylist(1951);
        QQuickItem* description = window->find(QStringLiteral("detailHeaderDescription"));
        QVERIFY(description);
        QCOMPARE(description->property("text").toString(), QStringLiteral("فهرستی خالی & آرام برای شب‌ها. به‌زودی پر می‌شود."));
        QCOMPARE(description->property("textFormat").toInt(), int(Qt::PlainText));
        // A description makes the narrow header taller.
        QCOMPARE(window->find(QStringLiteral("playlistHeader"))->height(), 406.0);
    }

    void theActionBarSitsInTheHeaderFrom1024_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("inHeader");
        QTest::newRow("480") << 480 << false;
        QTest::newRow("800") << 800 << false;
        // 1023 and 1024 hold the breakpoint from both sides: the last width with the bar below and
        // the first with it in the header.
        QTest::newRow("1023") << 1023 << false;
        QTest::newRow("1024") << 1024 << true;
        QTest::newRow("1440") << 1440 << true;
    }
    void theActionBarSitsInTheHeaderFrom1024()
    {
        QFETCH(int, width);
        QFETCH(bool, inHeader);
        auto window = openPlaylist(1501, {width, 860});
        QQuickItem* header = window->find(QStringLiteral("playlistHeader"));
        // Searched inside the header, since a match anywhere in the window would not tell where
        // the bar sits. The bar below has its own name and is checked next, so exactly one of the
        // two may exist.
        QCOMPARE(CatalogWindow::find(header, QStringLiteral("playlistActionBar")) != nullptr, inHeader);
        QCOMPARE(window->find(QStringLiteral("playlistActionBarBelow")) != nullptr, !inHeader);
        // The bar was hidden while the page loaded; its download-all shows all the same.
        QQuickItem* bar = inHeader ? CatalogWindow::find(header, QStringLiteral("playlistActionBar"))
                                   : window->find(QStringLiteral("playlistActionBarBelow"));
        QVERIFY(CatalogWindow::find(bar, QStringLiteral("playlistDownloadAll")));
        // The more button: in the narrow bar, or in the hero's corner.
        QQuickItem* corner = CatalogWindow::find(header, QStringLiteral("postDesktopHeroCorner"));
        QCOMPARE(corner && CatalogWindow::find(corner, QStringLiteral("playlistMore")), inHeader);
        QCOMPARE(CatalogWindow::find(header, QStringLiteral("detailHeaderActions")) != nullptr, !inHeader);
    }

    void theMoreButtonOpensTheFirstTracksMenu()
    {
        auto window = openPlaylist(1501, {1440, 860});
        window->click(QStringLiteral("playlistMore"));
        QObject* menu = nullptr;
        // The assignment is intended: QTRY_VERIFY evaluates the expression again until it is not
        // null, and menu then holds the open sheet.
        QTRY_VERIFY(menu = trackMenu(*window));
        const TrackLight track = menu->property("track").value<TrackLight>();
        QCOMPARE(track.postId, qint64(1026));
        QCOMPARE(track.trackIndex, qint64(0));
    }

    void aRowWithoutASourceStartsAtTheFirstPlayableTrack_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("desktop") << 1440;
    }
    void aRowWithoutASourceStartsAtTheFirstPlayableTrack()
    {
        QFETCH(int, width);
        auto window = openPlaylist(1952, {width, 860});
        QQuickItem* row = window->find(QStringLiteral("playlistTrack0"));
        QVERIFY(row);
        QVERIFY(row->property("disabled").toBool());
        // The narrow row and the desktop table row keep their place in different properties, but
        // both count from 1, so row 0 holds 1.
        QCOMPARE(row->property(width >= 1024 ? "number" : "index").toInt(), 1);
        // The row's "disabled" is a property of its own and does not stop the press: the click
        // still has to open the player.
        window->click(row);
        QTRY_COMPARE(window->router()->location(), QStringLiteral("/player"));
        // Waiting for 1002's request first gives the next check its meaning: by then playback has
        // asked for a track, so no request for 1901 means that it was passed over.
        QTRY_COMPARE(window->requestCount(QStringLiteral("GET"), QStringLiteral("/player/track/1002/0")), 1);
        QCOMPARE(window->requestCount(QStringLiteral("GET"), QStringLiteral("/player/track/1901/0")), 0);
        QCOMPARE(m_fixture->handler->playQueue().current().postId, qint64(1002));
    }

    void aRowPlaysTheListFromItself()
    {
        auto window = openPlaylist(1501);
        window->click(QStringLiteral("playlistTrack3"));
        QTRY_COMPARE(window->router()->location(), QStringLiteral("/player"));
        const PlayQueue& queue = m_fixture->handler->playQueue();
        // The whole playlist becomes the queue and the row only sets the place in it: row 3,
        // counted from 0, gives index 3 of 10 entries, not a queue of the seven that remain.
        QTRY_COMPARE(queue.size(), 10);
        QCOMPARE(queue.index(), 3);
        QCOMPARE(queue.current().postId, qint64(1046));
    }

private:
    // Windows are built on this object, so it has to outlive them; it is made in initTestCase and
    // freed in cleanupTestCase.
    std::unique_ptr<HandlerFixture> m_fixture;
};

LIRAFON_TEST_MAIN(TestPlaylistScreen)
#include "tst_playlist_screen.moc"
