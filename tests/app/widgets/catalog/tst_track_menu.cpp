// The track menu and the track rows' actions in a real window over the fake service and the real
// audio handler on libmpv (no sound device): the menu's entries and their order for every
// condition; the favourite entry's outcomes (added, removed, a guest asked to sign in, another
// refusal); adding to a playlist, playing next and going to the artists from the menu; the lyric
// entry (a given lyric, one fetched, a failed fetch, a track without lyric, the side panel for the
// playing track on the desktop shell); the row's heart over two quick taps; the row's actions for
// a guest and a signed-in listener; a row action without an action. The menu and a row are drawn at
// three widths for a person to look at.
#include "../qml_window.h"
#include "../../services/audio/handler_fixture.h"
#include "client_harness.h"
#include "picture.h"

#include "providers/auth_controller.h"
#include "providers/library_providers.h"
#include "providers/side_panel.h"
#include "player_state/player_providers.h"
#include "data/repositories/player_repository.h"
#include "widgets/catalog/track_menu_texts.h"
#include "widgets/library/library_texts.h"
#include "widgets/snack_bar.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The scene stands in for a page: its root counts what the menu and the rows call back, and the
// tests read those counters. The fixture with its service and audio handler lives for the whole
// run and is reset before each test, while open() builds the client services and the window anew,
// so it comes before any helper that uses window(). A test then opens the menu with openMenu() or
// fills the rows with showRow(), clicks by name, and checks the counters, the snack bar, the
// router, the handler's queue or the service's request log.
constexpr char kWindowQml[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets
Item {
    id: root
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    property int changes: 0
    property int removals: 0
    property var rowTrack: null
    property int moreTaps: 0

    PlaybackGateListener {
        anchors.fill: parent
        Rectangle {
            id: opener
            objectName: "opener"
            anchors.fill: parent
            color: CvThemeContext.palette.background
            Column {
                anchors.top: parent.top
                anchors.topMargin: 24
                width: parent.width
                spacing: 8
                Loader {
                    width: parent.width
                    active: root.rowTrack !== null
                    sourceComponent: Column {
                        width: parent ? parent.width : 0
                        spacing: 8
                        TrackRow {
                            objectName: "narrowRow"
                            width: parent.width
                            title: root.rowTrack ? root.rowTrack.title : ""
                            subtitle: root.rowTrack ? root.rowTrack.singer : ""
                            index: 1
                            trailing: TrackRowActions {
                                track: root.rowTrack
                                changedAction: () => root.changes++
                                more: RowAction {
                                    objectName: "trackRowMore"
                                    icon: "more_vert"
                                    label: "more"
                                    action: () => root.moreTaps++
                                }
                            }
                        }
                        PostDesktopScope {
                            width: parent.width
                            PostDesktopTrackRow {
                                width: parent.width
                                number: 1
                                title: root.rowTrack ? root.rowTrack.title : ""
                                singer: root.rowTrack ? root.rowTrack.singer : ""
                                durationSeconds: 214
                                trailing: TrackRowActions {
                                    track: root.rowTrack
                                    isFavorite: true
                                    more: RowAction { icon: "more_vert"; label: "more" }
                                }
                            }
                        }
                    }
                }
                RowAction {
                    objectName: "idleAction"
                    icon: "download"
                    label: "idle"
                }
            }
        }
    }
    CvSnackBarHost { anchors.fill: parent }

    function openMenu(artists, track, isFavorite, lyric, withChanged, withRemove) {
        TrackMenuActions.showTrackMenu(opener, artists, track, isFavorite, lyric,
                                    withChanged ? () => root.changes++ : undefined,
                                    withRemove ? () => root.removals++ : undefined)
    }
}
)";

// The singer is the same for every track, and entriesFollowTheirConditions() compares the menu's
// singer line with it.
TrackLight light(qint64 postId, qint64 trackIndex, const QString& title = QStringLiteral("باران"), bool isAlbum = false)
{
    TrackLight track;
    track.postId = postId;
    track.trackIndex = trackIndex;
    track.title = title;
    track.singer = QStringLiteral("سارا نیک");
    track.isAlbum = isAlbum;
    track.hasSource = true;
    return track;
}

QVariant artistsValue(const QList<ArtistRef>& artists)
{
    // QML receives the artists as a plain list of values, so each ArtistRef is wrapped on its own
    // instead of passing the QList as one opaque value.
    QVariantList values;
    for (const ArtistRef& artist : artists)
        values.append(QVariant::fromValue(artist));
    return values;
}

QList<ArtistRef> someArtists(int count)
{
    // Ids start at 11 and names at 1: a count of 3 gives the ids 11, 12 and 13 with names ending
    // in 1, 2 and 3, and a count of 0 gives an empty list.
    QList<ArtistRef> artists;
    for (int i = 0; i < count; ++i) {
        ArtistRef artist;
        artist.id = 11 + i;
        artist.name = QStringLiteral("هنرمند %1").arg(i + 1);
        artists.append(artist);
    }
    return artists;
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The lyric argument: absent (fetched on a tap) or the given text.
QVariant absent() { return QVariant(); }

} // namespace

class TestTrackMenu : public QObject {
    Q_OBJECT

private:
    // One fixture serves all the tests. The members stand in the order they are built in, so the
    // window, which works on the other two, is also the first to be destroyed.
    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;
    // The address of the tone that initTestCase() puts up once. Tests that play something give it
    // to their tracks as the "low" source.
    QString m_stream;

    QmlWindow& window() { return *m_window; }
    FakeServiceProcess& service() { return *m_fixture->service; }
    OrvelAudioHandler& handler() { return *m_fixture->handler; }
    std::shared_ptr<Router> router() { return window().container().read(routerProvider); }
    // An item of the window's popups as well as of its page.
    QQuickItem* findShown(const QString& name) { return QmlWindow::find(window().view().contentItem(), name); }
    // The popup (a sheet or dialog) that shows the item.
    static QObject* popupOf(QObject* item)
    {
        // The walk follows QObject parents, not visual ones, because a popup is a QObject and not
        // an item. The class is matched by name, and an item outside any popup gives null.
        for (QObject* object = item; object; object = object->parent()) {
            if (object->inherits("QQuickPopup"))
                return object;
        }
        return nullptr;
    }
    // The lyric the shown lyric sheet holds.
    QString shownLyric()
    {
        // With no sheet open this is an empty text, so waiting for a given lyric also waits for
        // the sheet to appear.
        QQuickItem* lyrics = findShown(QStringLiteral("lyricSheetLyrics"));
        return lyrics ? lyrics->property("lrc").toString() : QString();
    }
    QString shownText(const QString& name)
    {
        QQuickItem* item = findShown(name);
        return item ? item->property("text").toString() : QString();
    }

    void open(int width = 800, bool signedIn = true)
    {
        // The order matters here: the handler is put into the services before their overrides are
        // read, and the session is stored before the window exists, so that start-up can restore
        // it. Without signedIn no session is stored and the app runs as a guest.
        m_services = startClientServices();
        m_services->audioHandler = m_fixture->handler;
        if (signedIn)
            saveOpenedSession(service(), *m_services->tokens);
        // Two overrides are added to those of the services: a router without redirect, so that
        // tests can stand on /home signed in or not, and the fixture's clock, so that the app and
        // the fixture share one time.
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        overrides.push_back(clockProvider.overrideWithValue(std::shared_ptr<Clock>(m_fixture->clock)));
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        // The tests that expect no navigation compare with this location, and those that expect a
        // pushed page count it as the first entry of the stack.
        router()->go(QStringLiteral("/home"));
        QVERIFY(window().show(kWindowQml, QSize(width, 900)));
    }

    void openMenu(const QList<ArtistRef>& artists, const TrackLight& track, bool isFavorite = false,
                  const QVariant& lyric = absent(), bool withChanged = true, bool withRemove = false)
    {
        // Parameters of a QML function are untyped, so each argument has to be passed as a
        // QVariant. An invalid QVariant, as absent() returns, arrives as undefined, which is how
        // the menu tells a lyric not known yet from an empty one. The last two flags choose
        // between a counting callback and undefined; without the remove callback the menu has no
        // removeFromPlaylist entry.
        QVERIFY(QMetaObject::invokeMethod(window().root(), "openMenu", Q_ARG(QVariant, artistsValue(artists)),
                                          Q_ARG(QVariant, QVariant::fromValue(track)), Q_ARG(QVariant, isFavorite),
                                          Q_ARG(QVariant, lyric), Q_ARG(QVariant, withChanged),
                                          Q_ARG(QVariant, withRemove)));
        // The popup's content appears some time after the call, so it is waited for; the helpers
        // below find nothing before that.
        QTRY_VERIFY(findShown(QStringLiteral("trackMenuEntries")));
        // The sheet has risen.
        QTest::qWait(300);
    }

    // The menu's entries as shown, top to bottom.
    QStringList entries()
    {
        QStringList shown;
        QQuickItem* column = findShown(QStringLiteral("trackMenuEntries"));
        if (!column)
            return shown;
        // The column may hold rows that are hidden, so only the visible ones count as entries.
        // Children come in the order the column lays them out, which lets the tests compare order
        // as well as content.
        for (QQuickItem* row : column->childItems()) {
            if (row->isVisible())
                shown.append(row->property("entry").toString());
        }
        return shown;
    }

    QQuickItem* entry(const QString& name)
    {
        QQuickItem* column = findShown(QStringLiteral("trackMenuEntries"));
        // A closed menu has no column; the empty list then skips the loop and the result is null.
        for (QQuickItem* row : column ? column->childItems() : QList<QQuickItem*>()) {
            if (row->isVisible() && row->property("entry").toString() == name)
                return row;
        }
        return nullptr;
    }

    void choose(const QString& name)
    {
        QQuickItem* row = entry(name);
        // The message names the missing entry, since the failure is reported on this line and not
        // on the one in the test that asked for it.
        QVERIFY2(row, qPrintable(QStringLiteral("no entry ") + name));
        window().click(row);
    }

    // The menu's changed callback and the narrow row's changedAction raise the same counter, so a
    // test should use just one of them when it compares a count.
    int changes() const { return m_window->root()->property("changes").toInt(); }

    void hold(int times)
    {
        // The service keeps back its answer to the next requests on this path, as many as times
        // says, until release is sent. Later requests are answered at once, which lets a second
        // answer overtake the first.
        service().control(QStringLiteral("hold"), {{QStringLiteral("path"), QStringLiteral("/favorites/tracks")},
                                                   {QStringLiteral("times"), times}});
    }
    void releaseAfter(int toggles)
    {
        // The release waits until the service has seen this many toggles. Sent earlier, it could
        // let the first answer go before the second request was even made, and the answers would
        // not cross.
        QTRY_COMPARE(countRequests(service(), QStringLiteral("POST"), QStringLiteral("/favorites/tracks")), toggles);
        service().control(QStringLiteral("release"), {{QStringLiteral("path"), QStringLiteral("/favorites/tracks")}});
    }

    // The service's answer for one of its tracks, as the player asks for it.
    PlayableTrack serviceTrackOf(qint64 postId, qint64 trackIndex)
    {
        // The request goes through the window's own container, so open() has to come first.
        return await(window().container().read(playerRepositoryProvider)->track(postId, trackIndex));
    }

    void showRow(const TrackLight& track)
    {
        // The rows follow the sign-in state, which start-up restores from the stored session.
        await(window().container().read(authProvider.notifier())->restoreSession());
        // The scene's Loader is active only while rowTrack is set, so the rows are first built
        // here, with the sign-in state already restored.
        window().root()->setProperty("rowTrack", QVariant::fromValue(track));
        window().settle();
    }

    // The shown actions of the narrow row, left to right.
    QStringList rowActions()
    {
        QStringList shown;
        QQuickItem* actions = QmlWindow::find(findShown(QStringLiteral("narrowRow")), QStringLiteral("trackRowActions"));
        for (QQuickItem* child : actions ? actions->childItems() : QList<QQuickItem*>()) {
            // An action that is not offered may still be a child, either hidden or with no width;
            // both count as not shown.
            if (!child->isVisible() || child->width() == 0)
                continue;
            const QString name = child->objectName();
            // A child without a name of its own is taken for a wrapper and listed under the name
            // of its first child.
            shown.append(name.isEmpty() && !child->childItems().isEmpty() ? child->childItems().first()->objectName() : name);
        }
        return shown;
    }

private slots:
    void initTestCase()
    {
        // The fixture is built once for the class and init() brings it back to its start before
        // each test, so no test depends on what an earlier one played or stored.
        m_fixture = std::make_unique<HandlerFixture>();
        m_stream = m_fixture->stream(QStringLiteral("tone.wav"), sine(6, 440, 0.3, {8000, 1}));
    }
    void init() { m_fixture->reset(); }
    void cleanup()
    {
        // The window goes first, because its container was built from the overrides of the
        // services. The fixture outlives both, as the services share its handler.
        m_window.reset();
        m_services.reset();
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void entriesFollowTheirConditions_data()
    {
        QTest::addColumn<bool>("isFavorite");
        QTest::addColumn<bool>("ownPlaylist");
        QTest::addColumn<qint64>("postId");
        QTest::addColumn<bool>("isAlbum");
        QTest::addColumn<int>("artists");
        QTest::addColumn<QVariant>("lyric");
        QTest::addColumn<QStringList>("expected");
        const QString lyricText = QStringLiteral("خط اول");
        // The configuration offers downloads; the remove-from-device entry needs a finished
        // download of the track, which none of these has.
        QTest::newRow("the least") << false << false << qint64(101) << false << 0 << absent()
                                   << QStringList{"favorite", "addToPlaylist", "playNext", "lyric", "download", "share"};
        // With every condition met, this row fixes the full order: removeFromPlaylist stands right
        // after addToPlaylist, and the artists and the album come last.
        QTest::newRow("everything") << true << true << qint64(101) << true << 1 << QVariant(lyricText)
                                    << QStringList{"favorite", "addToPlaylist", "removeFromPlaylist", "playNext", "lyric",
                                                   "download", "share", "artists", "album"};
        // Three artists still make one entry; which of them to open is asked after the tap, as
        // goingToTheArtists() checks.
        QTest::newRow("three artists") << false << false << qint64(101) << false << 3 << absent()
                                       << QStringList{"favorite", "addToPlaylist", "playNext", "lyric", "download", "share",
                                                      "artists"};
        // An empty lyric is a known answer, so the lyric entry goes away. An absent one, as in the
        // first row, keeps the entry, because the text can still be fetched.
        QTest::newRow("a lyric of \"\"") << false << true << qint64(101) << true << 0 << QVariant(QString(""))
                                         << QStringList{"favorite", "addToPlaylist", "removeFromPlaylist", "playNext",
                                                        "download", "share", "album"};
        // A post id of 0 takes away the lyric entry even though a text is given, while the other
        // entries stay.
        QTest::newRow("post id 0") << true << false << qint64(0) << false << 1 << QVariant(lyricText)
                                   << QStringList{"favorite", "addToPlaylist", "playNext", "download", "share", "artists"};
    }
    void entriesFollowTheirConditions()
    {
        QFETCH(bool, isFavorite);
        QFETCH(bool, ownPlaylist);
        QFETCH(qint64, postId);
        QFETCH(bool, isAlbum);
        QFETCH(int, artists);
        QFETCH(QVariant, lyric);
        QFETCH(QStringList, expected);
        open();
        // The flag for the own playlist is passed as withRemove: the menu learns of it only
        // through the presence of the remove callback.
        openMenu(someArtists(artists), light(postId, 0, QStringLiteral("باران"), isAlbum), isFavorite, lyric, true, ownPlaylist);
        QCOMPARE(entries(), expected);
        // The favourite entry is there in both states and only its label turns, so the list of
        // entries alone would not show a wrong state.
        QCOMPARE(entry(QStringLiteral("favorite"))->property("label").toString(),
                 text(isFavorite ? track_menu_texts::kRemoveFromFavorites : track_menu_texts::kAddToFavorites));
        QCOMPARE(shownText(QStringLiteral("trackMenuTitle")), QStringLiteral("باران"));
        QCOMPARE(shownText(QStringLiteral("trackMenuSinger")), QStringLiteral("سارا نیک"));
    }

    void removeFromPlaylistClosesThenCalls()
    {
        open();
        openMenu({}, light(101, 0), false, absent(), true, true);
        choose(QStringLiteral("removeFromPlaylist"));
        // The count is read without waiting, so the callback has to have run by the time the click
        // returns. The sheet may take longer to go, and that is waited for.
        QCOMPARE(window().root()->property("removals").toInt(), 1);
        QTRY_VERIFY(!findShown(QStringLiteral("trackMenuEntries")));
    }

    void theFavouriteEntryTellsEachOutcome_data()
    {
        // Each row names one outcome by three signs: how often the changed callback ran, what the
        // snack bar told, and what the sign-in sheet said. An empty text means that sign must be
        // missing.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("favouriteBefore");
        QTest::addColumn<QByteArray>("refusal");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("signInMessage");
        // Adding is told by no message; only the callback reports it.
        QTest::newRow("added") << true << false << QByteArray() << 1 << QString() << QString();
        // The menu offered to add (it was opened without the state), but the service took it out.
        QTest::newRow("removed") << true << true << QByteArray() << 1 << text(track_menu_texts::kRemovedFromFavorites)
                                 << QString();
        // A guest gets the sign-in sheet instead of a snack bar message, and the changed callback
        // does not run.
        QTest::newRow("a guest") << false << false << QByteArray() << 0 << QString()
                                 << QStringLiteral("برای ادامه وارد حساب کاربری خود شوید.");
        QTest::newRow("another refusal") << true << false
                                         << QByteArray(R"({"ok":false,"error":{"code":"busy","message":"سرور مشغول است."}})")
                                         << 0 << QStringLiteral("سرور مشغول است.") << QString();
    }
    void theFavouriteEntryTellsEachOutcome()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, favouriteBefore);
        QFETCH(QByteArray, refusal);
        QFETCH(int, changes);
        QFETCH(QString, told);
        QFETCH(QString, signInMessage);
        open(800, signedIn);
        // The track is made a favourite through the library and not through the menu, so the
        // counter is still 0 when the menu opens. The toggle answers true when the track is now a
        // favourite.
        if (favouriteBefore)
            QVERIFY(await(LibraryActions::library(window().container())->toggleFavoriteTrack(1009, 2)));
        // The refusal is set after the toggle above, which uses the same path and would otherwise
        // be refused too.
        if (!refusal.isEmpty())
            failRoute(service(), QStringLiteral("/favorites/tracks"), 400, refusal);
        openMenu({}, light(1009, 2));
        // The spy starts just before the tap, so it holds only messages that the tap caused.
        QSignalSpy snack(&CvSnackBar::instance(), &CvSnackBar::shown);
        choose(QStringLiteral("favorite"));
        QTRY_VERIFY(!findShown(QStringLiteral("trackMenuEntries")));
        // Each outcome is waited for by the sign it does give: the sheet's message, the snack bar
        // or the counter. The two comparisons after it then check the signs that must not have
        // appeared.
        if (!signInMessage.isEmpty())
            QTRY_COMPARE(shownText(QStringLiteral("playbackSheetMessage")), signInMessage);
        else if (!told.isEmpty())
            QTRY_COMPARE(snack.size(), 1);
        else
            QTRY_COMPARE(this->changes(), changes);
        QCOMPARE(this->changes(), changes);
        QCOMPARE(snack.isEmpty() ? QString() : snack.last().first().toString(), told);
        // The service's own list confirms the result: a track that was a favourite before is
        // toggled out, leaving 0, and any other is toggled in, leaving 1.
        if (signedIn && refusal.isEmpty()) {
            const QList<TrackLight> favourites = await(LibraryActions::library(window().container())->favoriteTracks());
            QCOMPARE(favourites.size(), favouriteBefore ? 0 : 1);
        }
    }

    void addToPlaylistFromTheMenu()
    {
        open();
        openMenu({}, light(1043, 0));
        choose(QStringLiteral("addToPlaylist"));
        // The menu closes before the choice of playlist is used, so the click below cannot land on
        // the menu's sheet.
        QTRY_VERIFY(!findShown(QStringLiteral("trackMenuEntries")));
        QTRY_VERIFY(findShown(QStringLiteral("addToPlaylist1")));
        QSignalSpy snack(&CvSnackBar::instance(), &CvSnackBar::shown);
        window().click(findShown(QStringLiteral("addToPlaylist1")));
        QTRY_COMPARE(snack.size(), 1);
        QCOMPARE(snack.first().first().toString(), text(library_texts::kTrackAdded));
    }

    void playNextReachesTheHandlersQueue()
    {
        // These are the tracks the service knows for this test. All three play the same tone, so
        // they are told apart by title.
        m_fixture->serveTracks({serviceTrack(1, 0, QStringLiteral("یک"), QJsonObject{{"low", m_stream}}, 6),
                                serviceTrack(2, 0, QStringLiteral("دو"), QJsonObject{{"low", m_stream}}, 6),
                                serviceTrack(3, 0, QStringLiteral("سه"), QJsonObject{{"low", m_stream}}, 6)});
        open();
        await(handler().playQueue({lightTrack(1, 0, QStringLiteral("یک")), lightTrack(2, 0, QStringLiteral("دو"))}, 0));
        // Playing next is relative to the current track, so the test waits until the first one is
        // current. Until then the empty Track gives an empty title and the check is tried again.
        QTRY_COMPARE(handler().trackStream().value().value_or(Track()).title, QStringLiteral("یک"));
        openMenu({}, lightTrack(3, 0, QStringLiteral("سه")));
        choose(QStringLiteral("playNext"));
        QTRY_COMPARE(handler().playQueue().size(), 3);
        // The queue was 1, 2 with track 1 playing, and is now 1, 3, 2. Position 1 proves that the
        // track went behind the current one and not to the end, and the title below that playback
        // did not jump.
        QCOMPARE(handler().playQueue().at(1).title, QStringLiteral("سه"));
        QCOMPARE(handler().trackStream().value().value_or(Track()).title, QStringLiteral("یک"));
    }

    void goingToTheArtists_data()
    {
        QTest::addColumn<QString>("track");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("picker");
        // Qt Test stores a plain literal as a QString, so these match the columns' type. A single
        // artist is opened directly, several bring up the picker while the page stays, and one
        // without an id leads nowhere.
        QTest::newRow("one artist") << "101:0" << "/artist/11" << false;
        QTest::newRow("three artists") << "104:0" << "/home" << true;
        QTest::newRow("an artist without id") << "105:0" << "/home" << false;
    }
    void goingToTheArtists()
    {
        QFETCH(QString, track);
        QFETCH(QString, location);
        QFETCH(bool, picker);
        open();
        // The artists are taken from the service's answer, so the ids are those a real track
        // carries. Only the post id is read from the key; the index is passed as 0, as in each
        // row.
        const PlayableTrack answer = serviceTrackOf(track.section(u':', 0, 0).toLongLong(), 0);
        openMenu(answer.track.artists, light(answer.track.postId, 0, answer.track.title));
        choose(QStringLiteral("artists"));
        QTRY_VERIFY(!findShown(QStringLiteral("trackMenuEntries")));
        if (picker) {
            QTRY_VERIFY(findShown(QStringLiteral("artistPicker")));
            QCOMPARE(popupOf(findShown(QStringLiteral("artistPicker")))->objectName(), QStringLiteral("artistPickerSheet"));
        }
        // Two of the rows expect to stay on /home, which is true at once. The pause gives an
        // unwanted navigation time to happen before the location is compared.
        QTest::qWait(50);
        QCOMPARE(router()->location(), location);
    }

    void goingToTheAlbum()
    {
        open();
        // The track has index 1, but the album entry leads to the page of the whole post, so the
        // index does not appear in the location.
        openMenu({}, light(101, 1, QStringLiteral("شب"), true));
        choose(QStringLiteral("album"));
        QTRY_COMPARE(router()->location(), QStringLiteral("/post/101"));
        QCOMPARE(router()->stack().size(), 2);
    }

    void theLyricEntry_data()
    {
        QTest::addColumn<QString>("track");
        QTest::addColumn<QVariant>("lyric");
        QTest::addColumn<int>("fetches");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("told");
        const QString lrc = QStringLiteral("[00:01.00]باران می‌بارد\n[00:08.00]روی شیشه‌ها");
        // A given text is shown as it is, with no request to the service.
        QTest::newRow("given") << "101:1" << QVariant(QStringLiteral("متن داده‌شده")) << 0
                               << QStringLiteral("متن داده‌شده") << QString();
        QTest::newRow("fetched") << "101:0" << absent() << 1 << lrc << QString();
        QTest::newRow("fetched, three lines") << "104:0" << absent() << 1
                                              << QStringLiteral("سه صدا در یک کوچه\nهر کدام راهی به خانه") << QString();
        // An answer without lyric ends in a message and opens no sheet, but the request was still
        // made.
        QTest::newRow("none in the answer") << "102:0" << absent() << 1 << QString() << text(track_menu_texts::kNoLyric);
        // Unlike the empty text, which removes the entry, a text of only spaces and line breaks
        // keeps it. The tap then finds nothing to show and does not fetch either.
        QTest::newRow("blank given") << "101:1" << QVariant(QStringLiteral("  \n ")) << 0 << QString()
                                     << text(track_menu_texts::kNoLyric);
        // When the fetch fails, the message told is the service's own.
        QTest::newRow("a failed fetch") << "999:0" << absent() << 1 << QString() << QStringLiteral("آهنگ پیدا نشد.");
    }
    void theLyricEntry()
    {
        QFETCH(QString, track);
        QFETCH(QVariant, lyric);
        QFETCH(int, fetches);
        QFETCH(QString, sheet);
        QFETCH(QString, told);
        open();
        // The key "101:1" is split into post id 101 and index 1, which gives the path
        // /player/track/101/1 whose requests are counted at the end.
        const qint64 postId = track.section(u':', 0, 0).toLongLong();
        const qint64 index = track.section(u':', 1, 1).toLongLong();
        const QString path = QStringLiteral("/player/track/%1/%2").arg(postId).arg(index);
        openMenu({}, light(postId, index, QStringLiteral("عنوان")), false, lyric);
        QSignalSpy snack(&CvSnackBar::instance(), &CvSnackBar::shown);
        choose(QStringLiteral("lyric"));
        QTRY_VERIFY(!findShown(QStringLiteral("trackMenuEntries")));
        if (!sheet.isEmpty()) {
            QTRY_COMPARE(shownLyric(), sheet);
            QCOMPARE(shownText(QStringLiteral("lyricSheetTitle")), QStringLiteral("عنوان"));
            // Nothing is playing in this test, so the sheet must not follow the playback position.
            QVERIFY(!popupOf(findShown(QStringLiteral("lyricSheetLyrics")))->property("follow").toBool());
            QCOMPARE(snack.size(), 0);
        } else {
            QTRY_COMPARE(snack.size(), 1);
            QCOMPARE(snack.first().at(0).toString(), told);
            // The missing lyric is told for 4000 ms, while a message from the service keeps the
            // snack bar's default time.
            QCOMPARE(snack.first().at(1).toInt(), told == text(track_menu_texts::kNoLyric) ? 4000 : CvSnackBar::kDefaultDurationMs);
            QVERIFY(!findShown(QStringLiteral("lyricSheetLyrics")));
        }
        // The count is compared after the outcome is on screen, when a needed request has
        // certainly been made. Given texts must leave it at 0.
        QCOMPARE(countRequests(service(), QStringLiteral("GET"), path), fetches);
    }

    void whileItFetchesTheLyricEntryTakesNoTaps()
    {
        open();
        // Holding the answer keeps the fetch running for as long as the test needs, so the busy
        // state can be seen and tapped.
        service().control(QStringLiteral("hold"), {{QStringLiteral("path"), QStringLiteral("/player/track/101/0")},
                                                   {QStringLiteral("times"), 1}});
        openMenu({}, light(101, 0));
        choose(QStringLiteral("lyric"));
        QTRY_VERIFY(findShown(QStringLiteral("trackMenuRowBusy")));
        // The menu is still open while it fetches, so the same entry can be found and tapped
        // again; this tap must do nothing.
        choose(QStringLiteral("lyric"));
        QTRY_COMPARE(countRequests(service(), QStringLiteral("GET"), QStringLiteral("/player/track/101/0")), 1);
        service().control(QStringLiteral("release"), {{QStringLiteral("path"), QStringLiteral("/player/track/101/0")}});
        QTRY_VERIFY(findShown(QStringLiteral("lyricSheetLyrics")));
        // The count is taken again once the sheet is open, which would also show a second request
        // that was sent late.
        QCOMPARE(countRequests(service(), QStringLiteral("GET"), QStringLiteral("/player/track/101/0")), 1);
    }

    void thePlayingTracksLyric_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sidePanel");
        // The width alone decides between the two: at 1280 the lyric opens in the side panel, at
        // 1000 in the sheet.
        QTest::newRow("desktop shell") << 1280 << true;
        QTest::newRow("narrower") << 1000 << false;
    }
    void thePlayingTracksLyric()
    {
        QFETCH(int, width);
        QFETCH(bool, sidePanel);
        const QString lrc = QStringLiteral("[00:01.00]باران می‌بارد");
        m_fixture->serveTracks({serviceTrack(101, 0, QStringLiteral("باران"), QJsonObject{{"low", m_stream}}, 6, lrc)});
        open(width);
        await(handler().playTrack(101, 0));
        // The menu is opened only once the player reports this track as the playing one; before
        // that the lyric would count as that of some other track.
        QTRY_COMPARE(window().container().read(playingKeyProvider), QStringLiteral("101:0"));
        openMenu({}, light(101, 0));
        choose(QStringLiteral("lyric"));
        QTRY_VERIFY(!findShown(QStringLiteral("trackMenuEntries")));
        if (sidePanel) {
            QTRY_COMPARE(window().container().read(sidePanelProvider), SidePanel::lyric);
            QVERIFY(!findShown(QStringLiteral("lyricSheetLyrics")));
        } else {
            QTRY_COMPARE(shownLyric(), lrc);
            // It is the playing track's lyric.
            QVERIFY(popupOf(findShown(QStringLiteral("lyricSheetLyrics")))->property("follow").toBool());
            // The lyric is shown in one place only: the sheet leaves the side panel closed, just
            // as the panel above leaves the sheet unopened.
            QCOMPARE(window().container().read(sidePanelProvider), SidePanel::none);
        }
    }

    void theRowsActions_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QStringList>("shown");
        // A guest is not offered the heart or adding to a playlist, while the download and the
        // row's own more action stay.
        QTest::newRow("a guest") << false << QStringList{"trackRowDownload", "trackRowMore"};
        QTest::newRow("signed in") << true
                                   << QStringList{"trackRowFavorite", "trackRowDownload", "trackRowAddToPlaylist", "trackRowMore"};
    }
    void theRowsActions()
    {
        QFETCH(bool, signedIn);
        QFETCH(QStringList, shown);
        open(800, signedIn);
        showRow(light(1009, 2));
        // The actions depend on the sign-in state and may settle after the rows are drawn, so the
        // comparison is tried again until it fits.
        QTRY_COMPARE(rowActions(), shown);
        window().click(findShown(QStringLiteral("trackRowMore")));
        // The more action belongs to the page and is only placed by the row, so its tap has to
        // reach the scene's own counter.
        QCOMPARE(window().root()->property("moreTaps").toInt(), 1);
    }

    void twoQuickHeartTapsEndOnTheSecondAnswer()
    {
        open();
        showRow(light(1009, 2));
        QQuickItem* heart = QmlWindow::find(findShown(QStringLiteral("narrowRow")), QStringLiteral("trackRowFavorite"));
        QVERIFY(heart);
        QCOMPARE(heart->property("label").toString(), text(track_menu_texts::kAddToFavorites));
        // The first answer ("added") is held back until the second ("removed") has been applied.
        hold(1);
        // The icon and the label are compared right after each click, without waiting: the heart
        // turns before the service has answered.
        window().click(heart);
        QCOMPARE(heart->property("icon").toString(), QStringLiteral("favorite"));
        QCOMPARE(heart->property("label").toString(), text(track_menu_texts::kRemoveFromFavorites));
        window().click(heart);
        QCOMPARE(heart->property("icon").toString(), QStringLiteral("favorite_border"));
        // The first answer is still held, so this one change comes from the second tap.
        QTRY_COMPARE(changes(), 1);
        releaseAfter(2);
        // Two toggles leave the track out of the favourites, so the service agrees with what the
        // heart shows.
        QVERIFY(await(LibraryActions::library(window().container())->favoriteTracks()).isEmpty());
        QCoreApplication::processEvents();
        // The late answer says "added", but it belongs to the older tap. It must neither turn the
        // heart back on nor count as another change.
        QCOMPARE(heart->property("icon").toString(), QStringLiteral("favorite_border"));
        QCOMPARE(changes(), 1);
    }

    void aHeartRefusedForSignInOpensTheSignInSheet()
    {
        open();
        showRow(light(1009, 2));
        // The app holds a session here, unlike the guest's case, so the heart is shown and the
        // request is sent. It is the "login" action in the refusal that calls for the sign-in
        // sheet.
        failRoute(service(), QStringLiteral("/favorites/tracks"), 403,
                  R"({"ok":false,"error":{"code":"session_gone","message":"دوباره وارد شوید.","action":"login"}})");
        QQuickItem* heart = QmlWindow::find(findShown(QStringLiteral("narrowRow")), QStringLiteral("trackRowFavorite"));
        QVERIFY(heart);
        window().click(heart);
        QTRY_COMPARE(shownText(QStringLiteral("playbackSheetMessage")), QStringLiteral("دوباره وارد شوید."));
        // The tap had turned the heart at once; the refusal takes that back, and the changed
        // callback does not run.
        QCOMPARE(heart->property("icon").toString(), QStringLiteral("favorite_border"));
        QCOMPARE(changes(), 0);
    }

    void aRowActionWithoutActionCannotBePressed()
    {
        open();
        QQuickItem* idle = findShown(QStringLiteral("idleAction"));
        QVERIFY(idle);
        // The scene gives this action no handler. It stays in its place at the full 34 by 34, so a
        // row keeps its layout, but it is disabled.
        QVERIFY(idle->isVisible());
        QVERIFY(!idle->isEnabled());
        QCOMPARE(idle->width(), 34.0);
        QCOMPARE(idle->height(), 34.0);
    }

    void drawsTheMenuAndTheRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1440;
    }
    void drawsTheMenuAndTheRows()
    {
        QFETCH(int, width);
        open(width);
        // The title is too long for the narrow row on purpose, so the picture shows how it is cut.
        showRow(light(1009, 2, QStringLiteral("باران پاییزی با نامی بلند که جا نمی‌شود")));
        QTest::qWait(300);
        QImage picture = window().view().grabWindow();
        // A blank or single-coloured window has far fewer colours than this, so the check tells
        // that something was drawn. How it looks is left to the person who opens the picture.
        QVERIFY2(distinctColours(picture) > 20, "the rows are not drawn");
        // The width is part of the name, as in track_rows_480.png, so the three runs do not
        // overwrite each other. The files land beside the test program.
        QVERIFY(picture.save(QStringLiteral("%1/track_rows_%2.png").arg(QCoreApplication::applicationDirPath()).arg(width)));
        // A favourite on an album, with artists, a lyric still to fetch and a remove callback,
        // meets every condition tested above, so the picture shows the longest of those menus.
        openMenu(someArtists(2), light(101, 0, QStringLiteral("باران"), true), true, absent(), true, true);
        picture = window().view().grabWindow();
        QVERIFY2(distinctColours(picture) > 20, "the menu is not drawn");
        QVERIFY(picture.save(QStringLiteral("%1/track_menu_%2.png").arg(QCoreApplication::applicationDirPath()).arg(width)));
    }
};

LIRAFON_TEST_MAIN(TestTrackMenu)
#include "tst_track_menu.moc"
