// The library's sheets and the artist picker in a real window over the fake service: adding a
// track to a playlist (added, already there, into a new playlist made on the way, a list that
// could not be read), the create form
// that wants a name, the edit form (the visibility sent only when turned), the playlist menu's
// visibility and its delete after the question, and going to a track's artists (one, several through a dialog or a sheet, a
// dismissed picker, an artist without an id, a calling view gone meanwhile).
#include "../../data/repositories/request_log.h"
#include "await.h"
#include "../qml_window.h"
#include "client_harness.h"
#include "test_environment.h"

#include "providers/auth_controller.h"
#include "providers/library_providers.h"
#include "core/router/router.h"
#include "widgets/artists/artist_links.h"
#include "widgets/library/library_sheets.h"
#include "widgets/library/library_texts.h"
#include "widgets/snack_bar.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// A page of the client: a view that opens sheets, in the right-to-left layout.
constexpr char kPage[] = R"(
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
Item {
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    Rectangle {
        objectName: "opener"
        anchors.fill: parent
        color: CvThemeContext.palette.background
        Item { objectName: "caller" }
    }
}
)";

// The name is read as UTF-8, since the callers pass Persian literals. The fields not set here keep
// their defaults.
ArtistRef artist(qint64 id, const char* name)
{
    ArtistRef ref;
    ref.id = id;
    ref.name = QString::fromUtf8(name);
    return ref;
}

} // namespace

// Calls the entry points of LibrarySheets and ArtistLinks from the page in kPage and then works
// the popups by object name. The checks compare three sides: what the window shows, which requests
// the service recorded, and where the router stands. A route that must fail from the first read on
// has to be set before open(); one that concerns a later step can be set after it. The service
// process lives as long as the class and is reset after each test.
class TestLibrarySheets : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;

    QmlWindow& window() { return *m_window; }
    // Looked up on each call rather than stored, since each open() makes a new window with its own
    // page.
    QPointer<QQuickItem> opener() { return window().find(QStringLiteral("opener")); }
    // Taken from the window's own container, so the tests see the location that the opened pages
    // and pickers change.
    std::shared_ptr<Router> router() { return window().container().read(routerProvider); }
    // An item of the window's popups as well as of its page.
    QQuickItem* find(const QString& name) { return QmlWindow::find(window().view().contentItem(), name); }

    void open(QSize size = QSize(800, 900), bool signedIn = true)
    {
        m_services = startClientServices();
        // The session must be saved before the window is built, so that the first reads of the
        // page already belong to the signed-in user.
        if (signedIn)
            saveOpenedSession(*m_service, *m_services->tokens);
        std::vector<Override> overrides = m_services->overrides();
        overrides.push_back(routerWithoutRedirect());
        m_window = std::make_unique<QmlWindow>(std::move(overrides));
        // Gives each test a known starting place with nothing beneath it. The artist tests compare
        // with "/home" and with canPop() to tell whether a page was opened.
        router()->go(QStringLiteral("/home"));
        QVERIFY(window().show(kPage, size));
    }

    // Returns the first snackbar message that follows act(). The wait counts signals that arrive
    // while it runs, so act() must start something that tells its result later, such as a request.
    // After 15 seconds of silence the caller gets a text that matches no expected message and
    // explains the failed compare.
    QString sendsAndTells(const std::function<void()>& act)
    {
        QSignalSpy snack(&CvSnackBar::instance(), &CvSnackBar::shown);
        act();
        if (!snack.wait(15000))
            return QStringLiteral("(nothing told)");
        return snack.first().first().toString();
    }

    // Gives the POST requests alone, in the order they were recorded. PATCH and DELETE are not
    // among them; countOf() and lastBody() serve those.
    QList<SeenRequest> writes()
    {
        QList<SeenRequest> seen;
        for (const SeenRequest& request : seenRequests(*m_service)) {
            if (request.method == u"POST")
                seen.append(request);
        }
        return seen;
    }

    // Waits for the entry with index 2, the last of the demo user's three playlists, so the list
    // is in before a test goes on. Settling afterwards keeps a click from landing on a sheet that
    // is still moving. A test whose list fails cannot use this helper, as that entry would not
    // come.
    void openAddSheet(qint64 postId, int trackIndex)
    {
        LibrarySheets::showAddToPlaylistSheet(opener(), double(postId), trackIndex);
        QTRY_VERIFY(find(QStringLiteral("addToPlaylist2")));
        window().settle();
    }

    // The text under the form, shown or not.
    QString formError()
    {
        QQuickItem* error = QmlWindow::find(window().view().contentItem(), QStringLiteral("playlistFormError"), false);
        // An empty string stands both for a missing error item and for a hidden one, so a stale
        // text that is no longer shown is not reported.
        return error && error->isVisible() ? error->property("text").toString() : QString();
    }

    // Relies on the create form taking the focus by itself. The wait is needed because typed keys
    // go to whichever item has the focus, and earlier ones would be lost to the name field.
    void typeName(const QString& name)
    {
        QTRY_VERIFY(find(QStringLiteral("playlistNameInput")));
        QTRY_VERIFY(find(QStringLiteral("playlistNameInput"))->hasActiveFocus());
        window().type(name);
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void cleanup()
    {
        // The client is taken down before the service is reset, so that no late request of this
        // test lands in the record of the next one.
        m_window.reset();
        m_services.reset();
        m_service->reset();
    }

    void aChosenPlaylistReceivesTheTrack_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<qint64>("postId");
        QTest::addColumn<int>("trackIndex");
        QTest::addColumn<QString>("told");
        QTest::newRow("added") << 1 << qint64(1043) << 0 << QString::fromUtf8(library_texts::kTrackAdded);
        QTest::newRow("already there") << 0 << qint64(1069) << 3 << QString::fromUtf8(library_texts::kAlreadyInPlaylist);
    }
    // The row number picks both the entry clicked and the playlist id expected in the path, so the
    // order of ids must match the order on screen: row 1 is "pl_sara_road". The two cases send the
    // same kind of request and differ in the message told.
    void aChosenPlaylistReceivesTheTrack()
    {
        QFETCH(int, row);
        QFETCH(qint64, postId);
        QFETCH(int, trackIndex);
        QFETCH(QString, told);
        open();
        openAddSheet(postId, trackIndex);
        // Counted once the sheet has its list, so the one further read expected at the end can be
        // put down to the added track and not to opening the sheet.
        const int listReads = countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/playlists/me"));
        const QStringList ids{"pl_sara_evening", "pl_sara_road", "pl_sara_focus"};
        QCOMPARE(sendsAndTells([&] { window().click(find(QStringLiteral("addToPlaylist%1").arg(row))); }), told);
        QTRY_VERIFY(!find(QStringLiteral("addToNewPlaylist")));
        const QList<SeenRequest> sent = writes();
        // One POST also in the "already there" case: the service decides that the track is
        // present, the client does not hold the request back.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().path, QStringLiteral("/playlists/%1/tracks").arg(ids.at(row)));
        QCOMPARE(sent.first().body, (QJsonObject{{"post_id", postId}, {"track_index", trackIndex}}));
        // The library's lists were marked stale: reading the playlists fetches them again.
        const auto following = window().container().listen(myPlaylistsProvider, [](const auto&) {});
        QTRY_COMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/playlists/me")), listReads + 1);
    }

    void aNewPlaylistIsMadeAndReceivesTheTrack()
    {
        open();
        openAddSheet(1043, 0);
        window().click(find(QStringLiteral("addToNewPlaylist")));
        // The spaces on both sides are there to show that the name is trimmed before it is sent:
        // the request below carries "jazz".
        typeName(QStringLiteral("  jazz  "));
        QCOMPARE(sendsAndTells([&] { window().click(find(QStringLiteral("playlistSubmit"))); }),
                 QString::fromUtf8(library_texts::kTrackAdded));
        const QList<SeenRequest> sent = writes();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).path, QStringLiteral("/playlists"));
        QCOMPARE(sent.at(0).body.value("name").toString(), QStringLiteral("jazz"));
        // The path holds the id of the playlist just made, so this request can go out only after
        // the first one has been answered. The order of the two is therefore part of the check.
        QCOMPARE(sent.at(1).path, QStringLiteral("/playlists/pl_new_1/tracks"));
        // Both sheets closed.
        QTRY_VERIFY(!find(QStringLiteral("playlistForm")));
        QTRY_VERIFY(!find(QStringLiteral("addToNewPlaylist")));
    }

    void dismissingTheCreateSheetLeavesTheAddSheetOpen()
    {
        open();
        openAddSheet(1043, 0);
        window().click(find(QStringLiteral("addToNewPlaylist")));
        typeName(QStringLiteral("x"));
        // Escape reaches the topmost sheet alone. The create sheet closes, the add sheet under it
        // stays for another choice, and the name typed so far is not sent.
        window().key(Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("playlistForm")));
        QVERIFY(find(QStringLiteral("addToNewPlaylist")));
        QVERIFY(writes().isEmpty());
    }

    void theFormWantsAName()
    {
        open();
        LibrarySheets::showCreatePlaylistSheet(opener());
        // Three spaces are not empty as typed but are empty once trimmed, so the form has to
        // refuse them itself, without a request.
        typeName(QStringLiteral("   "));
        window().key(Qt::Key_Return);
        QTRY_VERIFY(find(QStringLiteral("playlistFormError")));
        QCOMPARE(formError(), QString::fromUtf8(library_texts::kNameMissing));
        QVERIFY(writes().isEmpty());
        // A refusal of the service is told in the same place, and the sheet stays.
        failRoute(*m_service, QStringLiteral("/playlists"), 400,
                  R"({"ok":false,"error":{"code":"limit","message":"سقف پلی‌لیست‌ها پر است."}})");
        // The letter is added to the spaces already in the field. The trimmed name is now "a", so
        // the request goes out and the refusal comes from the service this time.
        window().type(QStringLiteral("a"));
        window().key(Qt::Key_Return);
        QTRY_COMPARE(formError(), QStringLiteral("سقف پلی‌لیست‌ها پر است."));
        QVERIFY(find(QStringLiteral("playlistForm")));
    }

    // The demo user's playlist as the library lists it.
    UserPlaylist ownPlaylist(const QString& id)
    {
        // Asks the library for the list on each call instead of reading the provider, so a test
        // can use it after an edit to see what the service now holds.
        for (const UserPlaylist& playlist : await(LibraryActions::library(window().container())->myPlaylists())) {
            if (playlist.id == id)
                return playlist;
        }
        // An unknown id gives a default playlist whose id is empty. The delete test waits for
        // exactly that as the sign that the playlist is gone.
        return {};
    }
    // The raw body of the last request of that method and path.
    QString lastBody(const QString& method, const QString& path)
    {
        const QJsonArray requests = m_service->requests();
        // Walks from the newest request back, so an earlier request to the same path does not hide
        // the last one. The body stays raw text, which lets a test see that a key is absent and
        // not merely empty.
        for (qsizetype i = requests.size() - 1; i >= 0; --i) {
            const QJsonObject request = requests.at(i).toObject();
            if (request.value("method").toString() == method && request.value("path").toString() == path)
                return request.value("body").toString();
        }
        return {};
    }
    // Works on the service's record, so it tells how many requests arrived, not how often a button
    // was pressed.
    int countOf(const QString& method, const QString& path)
    {
        int count = 0;
        for (const SeenRequest& request : seenRequests(*m_service))
            count += request.method == method && request.path == path ? 1 : 0;
        return count;
    }
    // Finds a menu entry by its "entry" property. An item without that property gives an empty
    // string, which matches none of the kinds asked for.
    QQuickItem* menuEntry(const QString& kind)
    {
        return QmlWindow::findWhere(window().view().contentItem(),
                                    [&](QQuickItem* item) { return item->property("entry").toString() == kind; });
    }

    void theEditFormSendsTheVisibilityOnlyWhenTurned_data()
    {
        QTest::addColumn<bool>("turn");
        QTest::addColumn<QString>("body");
        QTest::newRow("switch untouched") << false << QStringLiteral(R"({"name":"عصرهای آرام!","desc":"برای بعد از کار"})");
        QTest::newRow("switch turned")
            << true << QStringLiteral(R"({"name":"عصرهای آرام!","desc":"برای بعد از کار","visibility":"private"})");
    }
    // The expected bodies are compared as whole texts. With the switch untouched the "visibility"
    // key must be missing altogether, not sent with its old value; turned, it carries "private",
    // because this playlist starts out public.
    void theEditFormSendsTheVisibilityOnlyWhenTurned()
    {
        QFETCH(bool, turn);
        QFETCH(QString, body);
        open();
        const UserPlaylist evening = ownPlaylist(QStringLiteral("pl_sara_evening"));
        QVERIFY(evening.isPublic);
        LibrarySheets::showEditPlaylistSheet(opener(), evening);
        QQuickItem* name = nullptr;
        // The pointer is assigned inside the retried condition, so it is set on the try in which
        // the form has appeared.
        QTRY_VERIFY((name = find(QStringLiteral("playlistNameInput"))) != nullptr);
        QCOMPARE(find(QStringLiteral("playlistName"))->property("text").toString(), evening.title);
        QCOMPARE(find(QStringLiteral("playlistSubmit"))->property("label").toString(), QStringLiteral("ذخیره"));
        // An edit does not take the focus; the name is edited where the listener clicks.
        window().settle();
        QVERIFY(!name->hasActiveFocus());
        if (turn)
            window().click(find(QStringLiteral("playlistPublic")));
        window().click(name);
        QTRY_VERIFY(name->hasActiveFocus());
        // The click gives the focus but leaves the cursor where it landed. Moving it to the end
        // makes the typed "!" follow the title, as the expected body has it.
        name->setProperty("cursorPosition", evening.title.size());
        window().type(QStringLiteral("!"));
        // Enter twice sends one request.
        window().key(Qt::Key_Return);
        window().key(Qt::Key_Return);
        QTRY_VERIFY(!find(QStringLiteral("playlistForm")));
        QCOMPARE(countOf(QStringLiteral("PATCH"), QStringLiteral("/playlists/pl_sara_evening")), 1);
        QCOMPARE(lastBody(QStringLiteral("PATCH"), QStringLiteral("/playlists/pl_sara_evening")), body);
        // Asks the service again: an untouched switch leaves the playlist public, a turned one
        // makes it private.
        QCOMPARE(ownPlaylist(QStringLiteral("pl_sara_evening")).isPublic, !turn);
    }

    void aRefusedEditKeepsTheForm()
    {
        open();
        // Fails the path of this one playlist. The list is read from another path, so
        // ownPlaylist() still works below.
        failRoute(*m_service, QStringLiteral("/playlists/pl_sara_road"), 400,
                  R"({"ok":false,"error":{"code":"bad","message":"نام تکراری است."}})");
        LibrarySheets::showEditPlaylistSheet(opener(), ownPlaylist(QStringLiteral("pl_sara_road")));
        QTRY_VERIFY(find(QStringLiteral("playlistSubmit")));
        // Sent without any change to the fields; the refusal shown next proves that the form makes
        // the request all the same.
        window().click(find(QStringLiteral("playlistSubmit")));
        QTRY_COMPARE(formError(), QStringLiteral("نام تکراری است."));
        // The sheet stays open with the name still in its field, so the listener can correct it
        // and send again.
        QCOMPARE(find(QStringLiteral("playlistName"))->property("text").toString(), QStringLiteral("جاده‌های شمال"));
    }

    void theMenuFlipsTheVisibilityAlone()
    {
        open();
        const UserPlaylist road = ownPlaylist(QStringLiteral("pl_sara_road"));
        QVERIFY(!road.isPublic);
        // The listener's own playlists as a page shows them.
        const ProviderSubscription shown = window().container().listen(myPlaylistsProvider, [](const auto&) {});
        // Tells what a page would show now. It gives false also while there is no value or the
        // playlist is missing from it, so the wait for a value below has to come before the first
        // check that the playlist is private.
        const auto shownPublic = [&] {
            const AsyncValue<QList<UserPlaylist>> value = window().container().read(myPlaylistsProvider);
            if (!value.hasValue())
                return false;
            for (const UserPlaylist& playlist : value.value()) {
                if (playlist.id == road.id)
                    return playlist.isPublic;
            }
            return false;
        };
        QTRY_VERIFY(window().container().read(myPlaylistsProvider).hasValue());
        QVERIFY(!shownPublic());
        LibrarySheets::showPlaylistMenu(opener(), road);
        QTRY_VERIFY(menuEntry(QStringLiteral("playlistVisibility")));
        QCOMPARE(find(QStringLiteral("playlistMenuTitle"))->property("text").toString(), road.title);
        // The entry names the change it will make, not the present state: this playlist is
        // private, so the menu offers to make it public.
        QCOMPARE(menuEntry(QStringLiteral("playlistVisibility"))->property("label").toString(), QStringLiteral("عمومی کردن"));
        window().click(menuEntry(QStringLiteral("playlistVisibility")));
        // The whole body is compared, so a name or description sent along with the visibility
        // would fail. Until the request has arrived lastBody() gives an empty string, and the
        // compare is tried again.
        QTRY_COMPARE(lastBody(QStringLiteral("PATCH"), QStringLiteral("/playlists/pl_sara_road")), QStringLiteral(R"({"visibility":"public"})"));
        // The library's lists are fetched again.
        QTRY_VERIFY(shownPublic());
    }

    void theMenuDeletesOnlyAfterTheQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancelled") << "confirmDialogCancel";
        QTest::newRow("confirmed") << "confirmDialogConfirm";
    }
    void theMenuDeletesOnlyAfterTheQuestion()
    {
        QFETCH(QString, answer);
        open();
        const UserPlaylist focus = ownPlaylist(QStringLiteral("pl_sara_focus"));
        // A copy with a Latin title, changed here and not on the service. It serves the check that
        // the menu's title stands at the right even when its text runs from left to right; the
        // menu is then closed and opened again with the real playlist.
        UserPlaylist latin = focus;
        latin.title = QStringLiteral("Focus Mix");
        LibrarySheets::showPlaylistMenu(opener(), latin);
        QTRY_VERIFY(find(QStringLiteral("playlistMenuTitle")));
        QCOMPARE(find(QStringLiteral("playlistMenuTitle"))->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        window().key(Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("playlistMenuTitle")));
        LibrarySheets::showPlaylistMenu(opener(), focus);
        QTRY_VERIFY(menuEntry(QStringLiteral("deletePlaylist")));
        window().click(menuEntry(QStringLiteral("deletePlaylist")));
        QTRY_VERIFY(find(QStringLiteral("confirmDialogConfirm")));
        QCOMPARE(find(QStringLiteral("confirmDialogMessage"))->property("text").toString(),
                 QStringLiteral("«کار و تمرکز» حذف شود؟ این کار برگشت‌پذیر نیست."));
        QCOMPARE(find(QStringLiteral("confirmDialogConfirm"))->property("tint").value<QColor>(), QColor(QStringLiteral("#E5484D")));
        window().click(find(answer));
        QTRY_VERIFY(!find(QStringLiteral("confirmDialogConfirm")));
        const bool confirmed = answer == u"confirmDialogConfirm";
        // A confirmed delete has something to wait for, the playlist missing from the list. A
        // cancelled one has not, so it waits 200 ms to give a request sent by mistake the time to
        // arrive before the count.
        if (confirmed)
            QTRY_COMPARE(ownPlaylist(QStringLiteral("pl_sara_focus")).id, QString());
        else
            QTest::qWait(200);
        QCOMPARE(countOf(QStringLiteral("DELETE"), QStringLiteral("/playlists/pl_sara_focus")), confirmed ? 1 : 0);
    }

    // The add sheet opens at six tenths of the window, whatever its content, and its handle drags
    // it up to nine tenths and no further.
    void theAddSheetOpensAtSixTenthsAndDragsToNine()
    {
        // The height of 800 gives round numbers: six tenths is 480 with the top edge at 320, nine
        // tenths is 720 with the top edge at 80.
        open(QSize(480, 800));
        // Made before the sheet opens, so it comes as a fourth entry with index 3. Its Latin name
        // is what the alignment check below needs beside the Persian ones.
        await(LibraryActions::library(window().container())->create(QStringLiteral("Road Trip"), QString(), false));
        openAddSheet(1043, 0);
        // A Latin name stands at the entry's start beside its icon, as the Persian ones do.
        QTRY_VERIFY(find(QStringLiteral("addToPlaylist3")));
        const QList<QQuickItem*> titles = QmlWindow::findAll(window().view().contentItem(), QStringLiteral("playlistEntryTitle"));
        QVERIFY(std::ranges::any_of(titles, [](QQuickItem* title) { return title->property("text").toString() == u"Road Trip"; }));
        for (QQuickItem* title : titles)
            QCOMPARE(title->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        QQuickItem* handle = find(QStringLiteral("cvBottomSheetHandle"));
        QVERIFY(handle);
        // The panel is reached as the handle's grandparent, so this line depends on how the sheet
        // nests its items.
        QQuickItem* panel = handle->parentItem()->parentItem();
        QTRY_COMPARE(panel->height(), 480.0);
        QTRY_COMPARE(panel->mapToScene({0, 0}).y(), 320.0);
        const QPoint start = handle->mapToScene({handle->width() / 2, handle->height() / 2}).toPoint();
        QTest::mousePress(&window().view(), Qt::LeftButton, {}, start);
        // Ten moves of 40 drag the handle up by 400. Unlimited, the panel would grow from 480 to
        // 880, past the window itself, so ending at 720 shows the limit at work.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&window().view(), start - QPoint(0, 40 * step), 10);
        QTest::mouseRelease(&window().view(), Qt::LeftButton, {}, start - QPoint(0, 400), 10);
        QTRY_COMPARE(panel->height(), 720.0);
        QCOMPARE(panel->mapToScene({0, 0}).y(), 80.0);
    }

    void theAddSheetTellsAFailedList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused with a message") << 400
                                                << QByteArray(R"({"ok":false,"error":{"code":"busy","message":"فهرست‌ها فعلاً در دسترس نیست."}})")
                                                << QStringLiteral("فهرست‌ها فعلاً در دسترس نیست.");
        // A reply that is no list of playlists carries no message of its own.
        QTest::newRow("unreadable list") << 200 << QByteArray(R"({"ok":true,"data":{"items":["x"]}})")
                                         << QStringLiteral("خطا در بارگذاری");
    }
    void theAddSheetTellsAFailedList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        // Set before the window opens, so that the first read of the playlists already fails.
        failRoute(*m_service, QStringLiteral("/playlists/me"), status, body);
        open();
        LibrarySheets::showAddToPlaylistSheet(opener(), 1043, 0);
        QQuickItem* error = nullptr;
        // The error item may exist before it has anything to tell, so being found is not enough;
        // it must be visible as well.
        QTRY_VERIFY((error = find(QStringLiteral("addToPlaylistError"))) != nullptr && error->isVisible());
        QCOMPARE(error->property("text").toString(), shown);
        // The new-playlist entry stays offered.
        QVERIFY(find(QStringLiteral("addToNewPlaylist")));
    }

    // Pictures to look at: the add sheet with the demo playlists, the create sheet over it, and the
    // picker with three artists, at each width class.
    void theSheetsAsDrawn_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("480") << 480;
        QTest::newRow("800") << 800;
        QTest::newRow("1440") << 1440;
    }
    // Nothing compares the pictures; the test fails if a sheet does not appear or a picture cannot
    // be saved. The name is typed but not submitted, so no playlist is made here.
    void theSheetsAsDrawn()
    {
        QFETCH(int, width);
        open(QSize(width, 900));
        const QString folder = QCoreApplication::applicationDirPath();
        openAddSheet(1043, 0);
        QVERIFY(window().view().grabWindow().save(QStringLiteral("%1/add_to_playlist_%2.png").arg(folder).arg(width)));
        window().click(find(QStringLiteral("addToNewPlaylist")));
        typeName(QStringLiteral("شب"));
        window().settle();
        QVERIFY(window().view().grabWindow().save(QStringLiteral("%1/create_playlist_%2.png").arg(folder).arg(width)));
        // The sheets are closed from the top down, with a wait between the two keys, so that the
        // second Escape goes to the add sheet and not to the create sheet still closing.
        window().key(Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("playlistForm")));
        window().key(Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("addToNewPlaylist")));
        ArtistLinks::openArtists(opener(), QVariant::fromValue(QList<ArtistRef>{
                                               artist(101, "آرمان"), artist(102, "نوا کریمی"), artist(103, "سیاوش")}));
        QTRY_VERIFY(find(QStringLiteral("artistBubble2")));
        window().settle();
        QVERIFY(window().view().grabWindow().save(QStringLiteral("%1/artist_picker_%2.png").arg(folder).arg(width)));
    }

    void oneArtistOpensItsPage_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("location");
        QTest::newRow("an artist") << qint64(101) << "/artist/101";
        QTest::newRow("id 0") << qint64(0) << "/home";
    }
    // With id 101 the artist's page is pushed over "/home", so there is something to pop. With id
    // 0 the location and the stack stay as they were, and no picker is offered either.
    void oneArtistOpensItsPage()
    {
        QFETCH(qint64, id);
        QFETCH(QString, location);
        open();
        // With one artist nothing is waited for: the page opens, or not, at once.
        ArtistLinks::openArtists(opener(), QVariant::fromValue(QList<ArtistRef>{artist(id, "آرمان")}));
        QCOMPARE(router()->location(), location);
        QCOMPARE(router()->canPop(), id > 0);
        QVERIFY(!find(QStringLiteral("artistPicker")));
    }

    void severalArtistsAreOfferedInAPicker_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("desktop shell") << 1440 << true;
        QTest::newRow("compact window") << 480 << false;
    }
    // The window's width decides the form. At 1440 the picker is a dialog no wider than 520 and
    // without a handle; at 480 it is a bottom sheet over the full width.
    void severalArtistsAreOfferedInAPicker()
    {
        QFETCH(int, width);
        QFETCH(bool, dialog);
        open(QSize(width, 900));
        ArtistLinks::openArtists(opener(), QVariant::fromValue(QList<ArtistRef>{
                                               artist(101, "آرمان"), artist(102, "نوا"), artist(103, "سیاوش")}));
        QTRY_VERIFY(find(QStringLiteral("artistBubble2")));
        window().settle();
        QQuickItem* picker = find(QStringLiteral("artistPicker"));
        QCOMPARE(find(QStringLiteral("cvBottomSheetHandle")) != nullptr, !dialog);
        if (dialog)
            QVERIFY(picker->width() <= 520);
        else
            QCOMPARE(picker->width(), qreal(width));
        // The first artist stands at the right.
        QVERIFY(find(QStringLiteral("artistBubble0"))->mapToScene({0, 0}).x() > find(QStringLiteral("artistBubble1"))->mapToScene({0, 0}).x());
        // Bubbles are numbered from 0, so this is the second artist, id 102, and the page opened
        // must be that one's.
        window().click(find(QStringLiteral("artistBubble1")));
        QTRY_COMPARE(router()->location(), QStringLiteral("/artist/102"));
        QTRY_VERIFY(!find(QStringLiteral("artistPicker")));
    }

    void aDismissedPickerOpensNothing()
    {
        open(QSize(1440, 900));
        ArtistLinks::openArtists(opener(), QVariant::fromValue(QList<ArtistRef>{artist(101, "آرمان"), artist(102, "نوا")}));
        QTRY_VERIFY(find(QStringLiteral("artistPickerClose")));
        window().click(find(QStringLiteral("artistPickerClose")));
        QTRY_VERIFY(!find(QStringLiteral("artistPicker")));
        QCOMPARE(router()->location(), QStringLiteral("/home"));
        // The location alone could also be "/home" pushed over "/home"; an empty stack shows that
        // no page was opened.
        QVERIFY(!router()->canPop());
    }

    void aCallingViewGoneMeanwhileOpensNothing()
    {
        open(QSize(480, 900));
        // The item is an empty one inside the opener, so it can be deleted while the rest of the
        // page stays. The QPointer turns null when that happens, which the test waits for below.
        QPointer<QQuickItem> caller = window().find(QStringLiteral("caller"), false);
        ArtistLinks::openArtists(caller, QVariant::fromValue(QList<ArtistRef>{artist(101, "آرمان"), artist(102, "نوا")}));
        QTRY_VERIFY(find(QStringLiteral("artistBubble1")));
        // The picker goes with the view that opened it.
        caller->deleteLater();
        QTRY_VERIFY(!caller);
        QTRY_VERIFY(!find(QStringLiteral("artistPicker")));
        QCOMPARE(router()->location(), QStringLiteral("/home"));
    }

    void anEmptyListOpensNothing()
    {
        open();
        ArtistLinks::openArtists(opener(), QVariant::fromValue(QList<ArtistRef>{}));
        // One turn of the event loop gives an opening that was only queued the chance to show
        // itself before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!find(QStringLiteral("artistPicker")));
        QCOMPARE(router()->location(), QStringLiteral("/home"));
    }
};

LIRAFON_TEST_MAIN(TestLibrarySheets)
#include "tst_library_sheets.moc"
