// A user playlist's page in the client's root view, signed in as the demo user over the fake
// service with the real audio handler: what the owner and others see, where the owner's chip and
// the header's menu lead, an empty playlist, the
// order dragged by its handles (on a compact window and on the desktop) and saved per drop, a
// row moved from the keyboard, every row back in its slot after the first drop, a refused save,
// leaving the reorder mode, a track taken out through its menu, the header's menu whose changes
// show at once (and whose delete leaves the page), a track added from elsewhere, the track menu
// that knows a favourite, and a track without a source.
#include "../catalog_window.h"
#include "api_session.h"
#include "client_harness.h"

#include "features/library/user_playlist_page_state.h"
#include "providers/library_providers.h"
#include "widgets/catalog/track_menu_actions.h"
#include "widgets/library/library_sheets.h"

#include <QJsonArray>

using namespace lirafon;
using namespace lirafon::test;

// Most cases work on pl_sara_focus, which holds three tracks written as "post:index": 1045:2,
// 1046:0 and 1023:0. A case opens the page, acts through clicks, drags or keys, and then checks
// both sides: what the service was sent and what the page shows. The number of GETs of the
// playlist serves as the clock, 1 after opening and one more after each saved change, so a wait
// for 2 means that the page has asked again. The helpers work on m_window and need open() first.
class UserPlaylistScreenTest : public QObject {
    Q_OBJECT

private:
    HandlerFixture m_fixture;
    // Declared after the fixture so that it goes first; the window is built over the fixture and
    // its handler.
    std::unique_ptr<CatalogWindow> m_window;

    // Tall enough that the player bars, once a track plays, cover no row.
    CatalogWindow& open(const QString& id, int width = 480)
    {
        // The page is reached from /home, and /home is where the window must stand again once the
        // playlist is deleted.
        m_window = std::make_unique<CatalogWindow>(m_fixture, QStringLiteral("/home"), QSize(width, 1200));
        m_window->open(QStringLiteral("/my-playlist/") + id);
        return *m_window;
    }
    // Taken from the open window's container, for changes made beneath the page. The page is not
    // clicked for these, so a case that needs it to show them refreshes or invalidates the
    // provider itself.
    std::shared_ptr<LibraryRepository> library() { return LibraryActions::library(m_window->container()); }
    // The texts of the shown items of that name, top to bottom.
    QStringList texts(const QString& name)
    {
        QList<QQuickItem*> found = QmlWindow::findAll(m_window->window->root(), name);
        found.removeIf([](const QQuickItem* item) { return !item->isVisible(); });
        // Order is read from the positions on screen. The order in which items are found need not
        // follow a row that has moved, so it would prove nothing about a reorder.
        std::ranges::stable_sort(found, {}, [](const QQuickItem* item) { return item->mapToScene({0, 0}).y(); });
        QStringList shown;
        for (const QQuickItem* item : found)
            shown.append(item->property("text").toString());
        return shown;
    }
    // Also in the sheets and dialogs over the page.
    QQuickItem* shown(const QString& name) { return QmlWindow::find(m_window->window->view().contentItem(), name); }
    // Menu entries are told apart by their `entry` property. Null means that no visible entry of
    // that kind is there, so the cases use it both to wait for a menu and to see that it has
    // closed.
    QQuickItem* menuEntry(const QString& kind)
    {
        return QmlWindow::findWhere(m_window->window->view().contentItem(), [&](QQuickItem* item) {
            return item->isVisible() && item->property("entry").toString() == kind;
        });
    }
    QStringList sentOrder(const QString& id)
    {
        // Reads the body of the last PUT only; a case that cares about earlier ones has to go
        // through the requests itself.
        QStringList items;
        for (const QJsonValue& item :
             lastRequestBody(*m_fixture.service, QStringLiteral("/playlists/%1/order").arg(id), QStringLiteral("PUT"))
                 .value(QStringLiteral("items"))
                 .toArray())
            items.append(item.toString());
        return items;
    }
    // Drags the handle of the row by `rows` rows, in steps as a hand does.
    void drag(int row, double rows)
    {
        QQuickItem* handle = nullptr;
        // On failure the QtTest macros leave the function with a plain return, which is why the
        // helpers that wait return void.
        QTRY_VERIFY((handle = m_window->find(QStringLiteral("reorderHandle%1").arg(row))) != nullptr);
        // The press point is computed once, so the rows must have come to rest before it is read.
        m_window->settle();
        QQuickView& view = m_window->window->view();
        const QPoint start = handle->mapToScene({handle->width() / 2, handle->height() / 2}).toPoint();
        QTest::mousePress(&view, Qt::LeftButton, {}, start);
        // A row is 64 pixels high. 2.2 rows give 140 pixels, 1.2 give 76 and 0.1 gives 6; a
        // negative number drags upwards. The extra fifth of a row carries the pointer clearly past
        // the neighbour.
        const int distance = int(rows * 64);
        // Multiplying before dividing keeps the last step exact: for 140 pixels the offsets are
        // 17, 35, 52, 70, 87, 105, 122 and 140, so the release happens where the last move ended.
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&view, start + QPoint(0, distance * step / 8), 10);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, start + QPoint(0, distance), 10);
    }
    // The button is a toggle, so this is called once, from the ordinary page; a second click
    // leaves the mode again.
    void startReordering()
    {
        QTRY_VERIFY(m_window->find(QStringLiteral("userPlaylistReorder")));
        m_window->click(QStringLiteral("userPlaylistReorder"));
        QTRY_VERIFY(m_window->find(QStringLiteral("reorderList")));
    }

private slots:
    // QtTest runs init() and cleanup() around each data row too, so every row starts from a reset
    // fixture. The exact request counts below depend on that.
    void init() { m_fixture.reset(); }
    void cleanup() { m_window.reset(); }

    void theOwnerAloneChangesThePlaylist_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("owner");
        // Empty where no owner's chip is expected: on one's own playlist and on one whose owner is
        // not named.
        QTest::addColumn<QString>("ownerLink");
        QTest::newRow("own") << "pl_sara_evening" << true << "";
        QTest::newRow("another's") << "pl_maryam_night" << false << "پروفایل مریم کاظمی";
        QTest::newRow("another's, owner unknown") << "pl_nobody" << false << "";
    }
    void theOwnerAloneChangesThePlaylist()
    {
        QFETCH(QString, id);
        QFETCH(bool, owner);
        QFETCH(QString, ownerLink);
        if (id == u"pl_nobody") {
            // A playlist the service names no owner of.
            const QJsonObject playlist{{"playlist_id", id}, {"title", "بی‌صاحب"}, {"visibility", "public"}, {"is_public", true},
                                       {"track_count", 1}, {"owner", QJsonObject{{"id", 0}, {"name", ""}}}, {"is_owner", false},
                                       {"tracks", QJsonArray{serviceTrack(1043, 0, QStringLiteral("یک"), {}, 20)}}};
            // Set before open(), which sends the request. The other two rows use the playlists the
            // service already has.
            failRoute(*m_fixture.service, QStringLiteral("/playlists/") + id, 200,
                      QJsonDocument(QJsonObject{{"ok", true}, {"data", playlist}}).toJson(QJsonDocument::Compact));
        }
        CatalogWindow& window = open(id);
        // The first track's button is there only once the playlist has come, so what is missing
        // from here on is missing for good and not merely late.
        QTRY_VERIFY(window.find(QStringLiteral("playlistTrackMore0")));
        // Comparing presence with the flag checks both ways in one line: the owner must have the
        // button and others must not.
        QCOMPARE(window.find(QStringLiteral("userPlaylistReorder")) != nullptr, owner);
        QCOMPARE(window.find(QStringLiteral("userPlaylistMore")) != nullptr, owner);
        QCOMPARE(texts(QStringLiteral("userPlaylistOwnerText")), ownerLink.isEmpty() ? QStringList() : QStringList{ownerLink});
        QVERIFY(window.find(QStringLiteral("userPlaylistPlayBar")));
        // Shown once the page has loaded, though the bar was hidden meanwhile.
        QVERIFY(CatalogWindow::find(window.find(QStringLiteral("userPlaylistPlayBar")), QStringLiteral("playlistDownloadAll")));
        window.click(QStringLiteral("playlistTrackMore0"));
        // Waits for an entry that is offered to owners and others alike. Without it the check
        // below would hold for others simply because the menu had not opened yet.
        QTRY_VERIFY(menuEntry(QStringLiteral("addToPlaylist")) || menuEntry(QStringLiteral("share")));
        QCOMPARE(menuEntry(QStringLiteral("removeFromPlaylist")) != nullptr, owner);
    }

    void theLinksLeadToTheOwnerAndThePlaylistMenu()
    {
        // Another's playlist links to its owner's page.
        CatalogWindow& window = open(QStringLiteral("pl_maryam_night"));
        QTRY_VERIFY(window.find(QStringLiteral("userPlaylistOwner")));
        window.click(QStringLiteral("userPlaylistOwner"));
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/u/2"));
        // One's own has the playlist's menu in its header.
        window.open(QStringLiteral("/my-playlist/pl_sara_focus"));
        QTRY_VERIFY(window.find(QStringLiteral("userPlaylistMore")));
        window.click(QStringLiteral("userPlaylistMore"));
        // Only the way to the menu is checked here; what its entries do is left to
        // theHeadersMenuChangesShowOnThePage().
        QTRY_VERIFY(menuEntry(QStringLiteral("deletePlaylist")));
    }

    void anIdOutsideTheServicesAlphabetAsksNothing()
    {
        // "a b" in the route: the id would not stay one path segment.
        CatalogWindow& window = open(QStringLiteral("a%20b"));
        QQuickItem* failure = nullptr;
        // The failure has to come from the client itself, with the general message, as no reply is
        // involved.
        QTRY_VERIFY((failure = window.find(QStringLiteral("userPlaylistFailure"))) != nullptr);
        QCOMPARE(CatalogWindow::find(failure, QStringLiteral("cvEmptyStateTitle"))->property("text").toString(),
                 QStringLiteral("مشکلی پیش آمد. دوباره تلاش کنید."));
        // Only the start of the path is compared, so the id is caught however its space was
        // written: "/playlists/a b" and "/playlists/a%20b" would both fail.
        for (const QJsonValue& request : m_fixture.service->requests())
            QVERIFY(!request.toObject().value(QStringLiteral("path")).toString().startsWith(u"/playlists/a"));
    }

    void anEmptyPlaylistOffersNothingToPlayOrMove()
    {
        // Some window must be open before library() can be used, so another playlist is opened
        // first and the new one is made from there.
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"));
        const UserPlaylist empty = await(library()->create(QStringLiteral("خالی"), QString(), false));
        window.open(QStringLiteral("/my-playlist/") + empty.id);
        QTRY_VERIFY(window.find(QStringLiteral("userPlaylistEmpty")));
        // The reorder button stays in its place but is disabled, while the play bar and the list
        // of tracks are not there at all.
        QVERIFY(!window.find(QStringLiteral("userPlaylistReorder"))->isEnabled());
        QVERIFY(!window.find(QStringLiteral("userPlaylistPlayBar")));
        QVERIFY(!window.find(QStringLiteral("playlistTracks")));
    }

    void aDropSavesTheNewOrder_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("compact") << 480;
        QTest::newRow("desktop") << 1440;
    }
    void aDropSavesTheNewOrder()
    {
        QFETCH(int, width);
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"), width);
        // The two names belong to two kinds of row. Adding them up lets one wait serve both
        // widths, whichever kind the page has laid out.
        QTRY_COMPARE(texts(QStringLiteral("trackRowTitle")).size() + texts(QStringLiteral("postDesktopTrackRowTitle")).size(), 3);
        startReordering();
        // In the reorder mode both bars are gone, so nothing can be played from an order that is
        // being changed.
        QVERIFY(!window.find(QStringLiteral("userPlaylistPlayBar")));
        QVERIFY(!window.find(QStringLiteral("playlistActionBar")));
        const QStringList before = texts(QStringLiteral("reorderRowTitle"));
        QCOMPARE(before.size(), 3);
        // The first row taken down past the other two.
        drag(0, 2.2);
        // Row 0, 1045:2, goes 140 pixels down past two rows of 64 and so lands last; the other two
        // move up by one.
        QTRY_COMPARE(sentOrder(QStringLiteral("pl_sara_focus")), (QStringList{"1046:0", "1023:0", "1045:2"}));
        // The drag passes two rows but is saved once, on the drop.
        QCOMPARE(window.requestCount(QStringLiteral("PUT"), QStringLiteral("/playlists/pl_sara_focus/order")), 1);
        // The page fetches the playlist again and shows the service's order.
        QTRY_COMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/playlists/pl_sara_focus")), 2);
        // The titles follow the same move: old rows 1 and 2 come first, old row 0 last.
        QTRY_COMPARE(texts(QStringLiteral("reorderRowTitle")), (QStringList{before[1], before[2], before[0]}));
        // The provider's own value must have the new order as well, since rows drawn right over an
        // old value would send a wrong order at the next drop.
        const auto held = window.container().read(userPlaylistProvider(QStringLiteral("pl_sara_focus")));
        QCOMPARE(UserPlaylistPageState::orderItems(held.value().second), (QStringList{"1046:0", "1023:0", "1045:2"}));
    }

    void theFirstDropLeavesEveryRowInItsSlot_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("compact") << 480;
        QTest::newRow("desktop") << 1440;
    }
    void theFirstDropLeavesEveryRowInItsSlot()
    {
        QFETCH(int, width);
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"), width);
        QTRY_COMPARE(texts(QStringLiteral("trackRowTitle")).size() + texts(QStringLiteral("postDesktopTrackRowTitle")).size(), 3);
        startReordering();
        const QStringList before = texts(QStringLiteral("reorderRowTitle"));
        drag(0, 1.2);
        // 76 pixels take row 0 past one neighbour only, so 1045:2 and 1046:0 change places and
        // 1023:0 stays last.
        QTRY_COMPARE(sentOrder(QStringLiteral("pl_sara_focus")), (QStringList{"1046:0", "1045:2", "1023:0"}));
        QTRY_COMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/playlists/pl_sara_focus")), 2);
        // The positions below are compared exactly, so any movement left over from the drop or the
        // reload has to be finished.
        window.settle();
        QQuickItem* list = window.find(QStringLiteral("reorderList"));
        const double top = list->mapToScene({0, 0}).y();
        const QStringList after{before[1], before[0], before[2]};
        QCOMPARE(texts(QStringLiteral("reorderRowTitle")), after);
        // Every row, the moved one too, stands in its own slot and none is marked as dragged.
        for (int row = 0; row < 3; ++row) {
            // The slot is found by its index and the body is what is drawn inside it. Looking at
            // both shows whether a body still carries an offset from the drag.
            QQuickItem* slot = window.find(QStringLiteral("reorderRow%1").arg(row));
            QQuickItem* body = CatalogWindow::find(slot, QStringLiteral("reorderRowBody"));
            QCOMPARE(CatalogWindow::find(body, QStringLiteral("reorderRowTitle"))->property("text").toString(), after[row]);
            // Row 0 stands at the top of the list, row 1 at 64 and row 2 at 128 pixels below it.
            QCOMPARE(body->mapToScene({0, 0}).y(), top + row * 64);
            // A row at rest has a fully transparent background, so any other alpha would mean that
            // it is still marked as dragged.
            QCOMPARE(body->property("color").value<QColor>().alpha(), 0);
        }
    }

    void aRefusedSaveIsTold()
    {
        // The message in the refused reply is the very text that the snack bar has to show.
        failRoute(*m_fixture.service, QStringLiteral("/playlists/pl_sara_focus/order"), 400,
                  R"({"ok":false,"error":{"code":"bad_order","message":"ترتیب پذیرفته نشد."}})");
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"));
        startReordering();
        // Takes the last row up to the top, so a new order really is sent and refused.
        drag(2, -2.2);
        QTRY_VERIFY(shown(QStringLiteral("cvSnackBar")));
        QCOMPARE(shown(QStringLiteral("cvSnackBarText"))->property("text").toString(), QStringLiteral("ترتیب پذیرفته نشد."));
        // The count stays at the one from opening the page: a refused save does not fetch the
        // playlist again.
        QCOMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/playlists/pl_sara_focus")), 1);
    }

    void leavingTheReorderModeSendsNothing()
    {
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"));
        startReordering();
        // A drop where the row was taken moves nothing.
        drag(1, 0.1);
        window.click(QStringLiteral("userPlaylistReorder"));
        QTRY_VERIFY(window.find(QStringLiteral("userPlaylistPlayBar")));
        QVERIFY(!window.find(QStringLiteral("reorderList")));
        // Gives a request that should not be sent the time to show up; checked at once, a count of
        // zero would prove little.
        window.settle();
        QCOMPARE(window.requestCount(QStringLiteral("PUT"), QStringLiteral("/playlists/pl_sara_focus/order")), 0);
        QCOMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/playlists/pl_sara_focus")), 1);
    }

    void theKeyboardMovesARowByItsHandle_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // One whole order per saved move, in the order of sending; an empty list means that no key
        // may send anything.
        QTest::addColumn<QList<QStringList>>("sent");
        QTest::addColumn<int>("focusedRow");
        // The playlist holds 1045:2, 1046:0, 1023:0 in that order.
        QTest::newRow("down twice from the top")
            << 0 << QList<int>{Qt::Key_Down, Qt::Key_Down} << Qt::KeyboardModifiers(Qt::ControlModifier)
            << QList<QStringList>{{"1046:0", "1045:2", "1023:0"}, {"1046:0", "1023:0", "1045:2"}} << 2;
        // From the bottom, 1023:0 first changes places with 1046:0 and then with 1045:2, so the
        // second order builds on the first and the focus ends on row 0.
        QTest::newRow("up twice from the bottom")
            << 2 << QList<int>{Qt::Key_Up, Qt::Key_Up} << Qt::KeyboardModifiers(Qt::ControlModifier)
            << QList<QStringList>{{"1045:2", "1023:0", "1046:0"}, {"1023:0", "1045:2", "1046:0"}} << 0;
        // At either end there is nowhere to go: the key neither wraps round nor saves the
        // unchanged order.
        QTest::newRow("up at the top") << 0 << QList<int>{Qt::Key_Up} << Qt::KeyboardModifiers(Qt::ControlModifier)
                                       << QList<QStringList>{} << 0;
        QTest::newRow("down at the bottom") << 2 << QList<int>{Qt::Key_Down} << Qt::KeyboardModifiers(Qt::ControlModifier)
                                            << QList<QStringList>{} << 2;
        // A plain arrow key moves neither the row nor the focus.
        QTest::newRow("down without ctrl") << 0 << QList<int>{Qt::Key_Down} << Qt::KeyboardModifiers(Qt::NoModifier)
                                           << QList<QStringList>{} << 0;
    }
    void theKeyboardMovesARowByItsHandle()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, keys);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QList<QStringList>, sent);
        QFETCH(int, focusedRow);
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"));
        startReordering();
        QQuickView& view = window.window->view();
        // The window may have no focused item at a given moment; the empty name then simply fails
        // to match a handle.
        const auto focusedName = [&view] { return view.activeFocusItem() ? view.activeFocusItem()->objectName() : QString(); };
        // Tab from the reorder toggle reaches the handles in their order.
        window.find(QStringLiteral("userPlaylistReorder"))->forceActiveFocus(Qt::TabFocusReason);
        const QString handle = QStringLiteral("reorderHandle%1").arg(row);
        // The limit ends the loop when the focus never gets to the handle, and the comparison
        // after it then names the item where it stopped.
        for (int press = 0; press < 12 && focusedName() != handle; ++press)
            QTest::keyClick(&view, Qt::Key_Tab);
        QCOMPARE(focusedName(), handle);
        const QString orderPath = QStringLiteral("/playlists/pl_sara_focus/order");
        for (qsizetype press = 0; press < keys.size(); ++press) {
            QTest::keyClick(&view, Qt::Key(keys.at(press)), modifiers);
            // Each move is saved alone, and the page shows the service's order before the next.
            if (press < sent.size())
                QTRY_COMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/playlists/pl_sara_focus")), int(press) + 2);
        }
        window.settle();
        QList<QStringList> orders;
        // All the PUTs are collected here, unlike in sentOrder(), so one sent too many fails the
        // case as well as a wrong one.
        for (const QJsonValue& request : m_fixture.requests(QStringLiteral("PUT"), orderPath)) {
            QStringList items;
            for (const QJsonValue& item : QJsonDocument::fromJson(request.toObject().value("body").toString().toUtf8())
                                              .object().value(QStringLiteral("items")).toArray())
                items.append(item.toString());
            orders.append(items);
        }
        QCOMPARE(orders, sent);
        // The focus went along with the row.
        QCOMPARE(focusedName(), QStringLiteral("reorderHandle%1").arg(focusedRow));
    }

    void theMenuTakesATrackOut()
    {
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"));
        // Kept in a variable to the end of the case, because the last check counts how often the
        // list it listens to is fetched.
        const ProviderSubscription ownLists = window.container().listen(myPlaylistsProvider, [](const auto&) {});
        QTRY_VERIFY(window.container().read(myPlaylistsProvider).hasValue());
        // Counted only after the first value has come, so the single fetch added later can be put
        // down to the removal.
        const int listsAsked = window.requestCount(QStringLiteral("GET"), QStringLiteral("/playlists/me"));
        QTRY_COMPARE(texts(QStringLiteral("trackRowTitle")).size(), 3);
        const QStringList before = texts(QStringLiteral("trackRowTitle"));
        window.click(QStringLiteral("playlistTrackMore1"));
        QTRY_VERIFY(menuEntry(QStringLiteral("removeFromPlaylist")));
        window.click(menuEntry(QStringLiteral("removeFromPlaylist")));
        // The middle row is the one taken out, so the first and the third remain in their order.
        QTRY_COMPARE(texts(QStringLiteral("trackRowTitle")), (QStringList{before[0], before[2]}));
        // The service is told the post and the track's index in it, 1046 and 0, and not the row's
        // place in the playlist.
        QCOMPARE(lastRequestBody(*m_fixture.service, QStringLiteral("/playlists/pl_sara_focus/tracks"), QStringLiteral("DELETE")),
                 (QJsonObject{{"post_id", 1046}, {"track_index", 0}}));
        // The library's own lists follow.
        QTRY_COMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/playlists/me")), listsAsked + 1);
    }

    void theHeadersMenuChangesShowOnThePage()
    {
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"));
        QTRY_VERIFY(window.find(QStringLiteral("userPlaylistMore")));
        // Looks the header up anew at each call, so no pointer is kept across a change that may
        // rebuild it.
        const auto header = [&](const char* name) {
            return CatalogWindow::find(window.find(QStringLiteral("userPlaylistHeader")), QString::fromLatin1(name));
        };
        const auto facts = [&] { return header("detailHeaderFacts")->property("text").toString(); };
        QVERIFY(facts().contains(QStringLiteral("خصوصی")));
        // Made public: the page says so, and the menu then offers to make it private.
        window.click(QStringLiteral("userPlaylistMore"));
        QTRY_VERIFY(menuEntry(QStringLiteral("playlistVisibility")));
        QCOMPARE(menuEntry(QStringLiteral("playlistVisibility"))->property("label").toString(), QStringLiteral("عمومی کردن"));
        window.click(menuEntry(QStringLiteral("playlistVisibility")));
        QTRY_VERIFY(facts().contains(QStringLiteral("عمومی")));
        // The old menu must be gone before it is opened again; otherwise the next wait could find
        // the entry that still has the old label.
        QTRY_VERIFY(!menuEntry(QStringLiteral("playlistVisibility")));
        window.click(QStringLiteral("userPlaylistMore"));
        QTRY_VERIFY(menuEntry(QStringLiteral("playlistVisibility")));
        QCOMPARE(menuEntry(QStringLiteral("playlistVisibility"))->property("label").toString(), QStringLiteral("خصوصی کردن"));
        // Renamed: the header shows the new name.
        window.click(menuEntry(QStringLiteral("editPlaylist")));
        QQuickItem* name = nullptr;
        QTRY_VERIFY((name = shown(QStringLiteral("playlistNameInput"))) != nullptr);
        // Sets the whole text at once, replacing the old name that typed letters would have been
        // added to.
        name->setProperty("text", QStringLiteral("تمرکز شبانه"));
        window.click(shown(QStringLiteral("playlistSubmit")));
        QTRY_COMPARE(header("detailHeaderTitle")->property("text").toString(), QStringLiteral("تمرکز شبانه"));
        // The sheet lies over the page and has to be gone before the header's button under it is
        // clicked again.
        QTRY_VERIFY(!shown(QStringLiteral("playlistNameInput")));
        // Deleted: the page leaves.
        window.click(QStringLiteral("userPlaylistMore"));
        QTRY_VERIFY(menuEntry(QStringLiteral("deletePlaylist")));
        window.click(menuEntry(QStringLiteral("deletePlaylist")));
        QTRY_VERIFY(shown(QStringLiteral("confirmDialogConfirm")));
        window.click(shown(QStringLiteral("confirmDialogConfirm")));
        QTRY_COMPARE(window.requestCount(QStringLiteral("DELETE"), QStringLiteral("/playlists/pl_sara_focus")), 1);
        // First waits until the page has been left, then checks where to, so a wrong target is
        // reported by its name instead of as a wait that ran out.
        QTRY_VERIFY(window.router()->location() != u"/my-playlist/pl_sara_focus");
        QCOMPARE(window.router()->location(), QStringLiteral("/home"));
    }

    void aTrackAddedElsewhereShowsOnThePage()
    {
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"));
        QTRY_COMPARE(texts(QStringLiteral("trackRowTitle")).size(), 3);
        // Leaves the page first, so the track is added while another page is shown.
        window.open(QStringLiteral("/home"));
        LibrarySheets::addToPlaylist(nullptr, window.window->root(), QStringLiteral("pl_sara_focus"), 1043, 0);
        // The track must have reached the service before the page is opened again; three rows and
        // the added one make four.
        QTRY_COMPARE(window.requestCount(QStringLiteral("POST"), QStringLiteral("/playlists/pl_sara_focus/tracks")), 1);
        window.open(QStringLiteral("/my-playlist/pl_sara_focus"));
        QTRY_COMPARE(texts(QStringLiteral("trackRowTitle")).size(), 4);
    }

    void theTrackMenuKnowsAFavourite()
    {
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"));
        // A toggle, so it adds the track only because the fixture starts without it as a
        // favourite; the true it gives back confirms that.
        QVERIFY(await(library()->toggleFavoriteTrack(1046, 0)));
        LibraryActions::refreshLibrary(window.container());
        QTRY_VERIFY(window.find(QStringLiteral("playlistTrackMore1")));
        const auto favourites = [&] {
            const auto held = window.container().read(favoriteTracksProvider);
            // -1 stands for a list not yet loaded. Were it 0, the later wait for no favourites
            // could pass while the list is still on its way.
            return held.hasValue() ? int(held.value().size()) : -1;
        };
        // The label depends on the favourites held by the client, so the menu is opened only when
        // the one favourite is known.
        QTRY_COMPARE(favourites(), 1);
        // The second row is the favourite: its menu offers to take it out.
        window.click(QStringLiteral("playlistTrackMore1"));
        QTRY_VERIFY(menuEntry(QStringLiteral("favorite")));
        QCOMPARE(menuEntry(QStringLiteral("favorite"))->property("label").toString(), TrackMenuActions::removeFromFavorites());
        window.click(menuEntry(QStringLiteral("favorite")));
        // Adding and taking out both go by POST to the same path: the first came from the toggle
        // above, the second from the menu.
        QTRY_COMPARE(window.requestCount(QStringLiteral("POST"), QStringLiteral("/favorites/tracks")), 2);
        QTRY_COMPARE(favourites(), 0);
        // Also asked through the repository, so that the check does not rest on the provider's
        // value alone.
        QVERIFY(await(library()->favoriteTracks()).isEmpty());
        // Its menu now offers to add it again.
        QTRY_VERIFY(!menuEntry(QStringLiteral("favorite")));
        window.click(QStringLiteral("playlistTrackMore1"));
        QTRY_VERIFY(menuEntry(QStringLiteral("favorite")));
        QCOMPARE(menuEntry(QStringLiteral("favorite"))->property("label").toString(), TrackMenuActions::addToFavorites());
    }

    void aTrackWithoutSourceStillPlaysFromItself_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("compact") << 480;
        QTest::newRow("desktop") << 1440;
    }
    void aTrackWithoutSourceStillPlaysFromItself()
    {
        QFETCH(int, width);
        CatalogWindow& window = open(QStringLiteral("pl_sara_focus"), width);
        // Added beneath the page and put at the end, so it becomes the fourth row, index 3; the
        // page is told to fetch the playlist again by the invalidation that follows.
        QVERIFY(await(library()->addTrack(QStringLiteral("pl_sara_focus"), 1901, 0)));
        window.container().invalidate(userPlaylistProvider(QStringLiteral("pl_sara_focus")));
        QQuickItem* locked = nullptr;
        QTRY_VERIFY((locked = window.find(QStringLiteral("playlistTrack3"))) != nullptr);
        // The row is marked as disabled, yet the click on it below must still start the list.
        QTRY_VERIFY(locked->property("disabled").toBool());
        // The list is asked to play from there; the handler starts on its first playable track.
        window.click(locked);
        // The row clicked is the last one and cannot play, so the track asked for is the first of
        // the playlist, 1045:2.
        QTRY_COMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/player/track/1045/2")), 1);
        // Four rows less the one without a source leave three in the queue.
        QCOMPARE(m_fixture.handler->playQueue().size(), 3);
        QCOMPARE(window.requestCount(QStringLiteral("GET"), QStringLiteral("/player/track/1901/0")), 0);
        // Back on the page, its menu opens.
        window.open(QStringLiteral("/my-playlist/pl_sara_focus"));
        QTRY_VERIFY(window.find(QStringLiteral("playlistTrackMore3")));
        window.click(QStringLiteral("playlistTrackMore3"));
        QTRY_VERIFY(menuEntry(QStringLiteral("removeFromPlaylist")));
    }
};

// The .moc include has to stay below the class and keep this file's name, as the class with
// Q_OBJECT is declared in the .cpp itself.
LIRAFON_TEST_MAIN(UserPlaylistScreenTest)
#include "tst_user_playlist_screen.moc"
