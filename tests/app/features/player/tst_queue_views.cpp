// The queue views over the real handler on libmpv (no sound device) playing generated audio of the
// fake service: the sheet's drag by the handle (one move sent, delegates kept), its selection mode
// with the playing entry left out, the side panel's list and its taps, and the side panel's width
// as it opens, swaps and closes.
#include "../catalog_window.h"
#include "await.h"

#include "providers/side_panel.h"
#include "player_state/player_providers.h"
#include "core/utils/uncaught_errors.h"


using namespace lirafon;
using namespace lirafon::test;

namespace {

// Compiled at runtime by open(). It lets the C++ tests call the QML singletons PlayerSheets and
// PlayerTexts, so expected labels are looked up by name instead of being copied into the tests.
constexpr char kOpeners[] = R"(
import QtQuick
import Lirafon.Widgets
QtObject {
    function showQueue(context) { PlayerSheets.showQueueSheet(context) }
    function text(name) { return PlayerTexts[name] }
}
)";

// The titles must stay distinct, because rowsByTitle() uses them as keys. Title i belongs to the
// track with id 301 + i in both init() and play(), and the length of this list bounds the count
// play() accepts.
const QStringList kTitles{QStringLiteral("یک"), QStringLiteral("دو"), QStringLiteral("سه"), QStringLiteral("چهار"),
                          QStringLiteral("پنج")};

// The parameters are taken by value so that the coroutine's own frame keeps the handler and the
// tracks alive. play() detaches this call, and its locals may go away before the coroutine has
// finished.
QCoro::Task<> playFrom(std::shared_ptr<OrvelAudioHandler> handler, QList<TrackLight> tracks, int at)
{
    co_await handler->playQueue(std::move(tracks), at);
}

} // namespace

// Each test runs in the same order: init() serves the tracks, open() builds the window, play()
// fills the queue and pauses, and only then are the views driven by mouse, key or provider.
// Results are read from both the handler and the items on screen. Changes that arrive through the
// event loop are polled with QTRY macros, while settle() comes before checks that something did
// not happen or happened only once.
class TestQueueViews : public QObject {
    Q_OBJECT

private:
    // Declared before the window, so it is destroyed after it; the window is built over this
    // fixture.
    HandlerFixture m_fixture;
    std::unique_ptr<CatalogWindow> m_window;
    std::unique_ptr<QObject> m_openers;
    QString m_stream;

    // Valid only between open() and cleanup(), since the pointer is null outside that span.
    CatalogWindow& window() { return *m_window; }
    OrvelAudioHandler& handler() { return *m_fixture.handler; }

    void open(int width)
    {
        // The width picks the layout under test: the sheet tests pass 480 and the side panel tests
        // 1440. The height has to leave room for five rows, because rowsByTitle() can only find
        // delegates the list has created.
        m_window = std::make_unique<CatalogWindow>(m_fixture, QStringLiteral("/home"), QSize(width, 900));
        m_openers = window().window->create(kOpeners);
        QVERIFY(m_openers);
    }

    // Plays the first `count` tracks from `at`, paused.
    void play(int count, int at)
    {
        QList<TrackLight> tracks;
        for (int i = 0; i < count; ++i)
            tracks.append(lightTrack(301 + i, 0, kTitles[i]));
        // The start is detached and then observed through the playback state. Pausing waits until
        // playing has been seen, so the pause can't come before the start it is meant to stop.
        // Once paused, the short tone can't run out and advance the queue index during a test.
        detach(playFrom(m_fixture.handler, tracks, at));
        QTRY_VERIFY(handler().playbackState().value().playing);
        await(handler().pause());
        // A missing index becomes -1, which matches no valid position, so an empty state fails the
        // comparison instead of passing as entry 0.
        QTRY_COMPARE(handler().playbackState().value().queueIndex.value_or(-1), at);
    }

    QStringList queueTitles()
    {
        QStringList titles;
        for (const MediaItem& item : handler().queue().value())
            titles.append(item.title);
        return titles;
    }

    QString playerText(const char* name)
    {
        QVariant text;
        // Functions written in QML take and return QVariant when called through the meta-object,
        // so both the argument and the result have to be wrapped as one.
        QMetaObject::invokeMethod(m_openers.get(), "text", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, QString::fromLatin1(name)));
        return text.toString();
    }

    // Gives null when nothing is found, which the tests use as the sign that a view is absent.
    QQuickItem* shown(const QString& name) { return CatalogWindow::find(window().window->view().contentItem(), name); }

    void showSheet()
    {
        QVERIFY(QMetaObject::invokeMethod(m_openers.get(), "showQueue", Q_ARG(QVariant, QVariant::fromValue<QObject*>(window().window->root()))));
        QTRY_VERIFY(shown(QStringLiteral("queueSheetList")));
        window().settle();
    }

    // The rows of a list by their title, as laid out.
    QHash<QString, QQuickItem*> rowsByTitle(const QString& list, const QString& rowName)
    {
        // A list that isn't found gives an empty hash, so callers can poll the size before the
        // list has appeared.
        QHash<QString, QQuickItem*> rows;
        auto* view = shown(list);
        if (!view)
            return rows;
        // The delegates are children of the view's content item, which may hold other items too,
        // hence the filter by object name. Invisible rows are left out so that a hidden delegate
        // can't replace the shown one under the same title.
        auto* content = view->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* item : content->childItems()) {
            if (item->objectName() == rowName && item->isVisible())
                rows.insert(item->property("title").toString(), item);
        }
        return rows;
    }
    // Goes from queue index to title to row, so it follows the handler's order, not the position
    // on screen. An index past the end gives an empty title and therefore null.
    QQuickItem* sheetRow(int index) { return rowsByTitle(QStringLiteral("queueSheetList"), QStringLiteral("queueSheetRow")).value(queueTitles().value(index)); }

    static bool has(QQuickItem* row, const char* name) { return CatalogWindow::find(row, QString::fromLatin1(name)) != nullptr; }

    void drag(QQuickItem* from, double dy)
    {
        // The pointer travels in 20 small moves, since a single jump would not act like a real
        // drag with its start threshold and intermediate positions. Each point is computed from
        // the start, so rounding to whole pixels doesn't add up: with dy = 130 the steps lie at
        // 6.5, 13, 19.5 and so on, up to 130.
        QQuickWindow* view = &window().window->view();
        const QPointF start = from->mapToScene(QPointF(from->width() / 2, from->height() / 2));
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, start.toPoint());
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(view, (start + QPointF(0, dy * step / 20)).toPoint());
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, (start + QPointF(0, dy)).toPoint());
    }

    // A long press on a row, as its tap area reports one.
    static void longPress(QQuickItem* row)
    {
        QObject* area = CatalogWindow::find(row, QStringLiteral("queueSheetRowTap"));
        QVERIFY(area);
        // The signal carries a pointer to a Qt Quick event type that has no public header, so the
        // argument is described by its type name and passed as null. This works as long as the
        // row's handler doesn't read the event.
        void* noEvent = nullptr;
        QVERIFY(QMetaObject::invokeMethod(area, "pressAndHold", QGenericArgument("QQuickMouseEvent*", &noEvent)));
    }

private slots:
    // Made once for the whole class and reused by each track that init() serves, so the stream has
    // to outlive the fixture's reset() between tests.
    void initTestCase() { m_stream = m_fixture.stream(QStringLiteral("tone.wav"), sine(6, 440, 0.2, {8000, 1})); }

    void init()
    {
        m_fixture.reset();
        QList<QJsonObject> tracks;
        for (int i = 0; i < kTitles.size(); ++i)
            tracks.append(serviceTrack(301 + i, 0, kTitles[i], QJsonObject{{"low", m_stream}}, 6));
        m_fixture.serveTracks(tracks);
    }

    void cleanup()
    {
        // The openers object was created through the window, so it has to go first.
        m_openers.reset();
        m_window.reset();
    }

    void aDragByTheHandleMovesOneRowOnce()
    {
        open(480);
        // The last entry plays, so moving row 0 to position 2 doesn't cross it and the current
        // index must stay 4.
        play(5, 4);
        showSheet();
        const QHash<QString, QQuickItem*> before = rowsByTitle(QStringLiteral("queueSheetList"), QStringLiteral("queueSheetRow"));
        QCOMPARE(before.size(), 5);
        // Created after the queue is filled and the sheet is open, so it counts only what the drag
        // publishes.
        QSignalSpy published(handler().queue().signal(), &SubjectSignal::added);
        QQuickItem* first = sheetRow(0);
        QVERIFY(first);

        // Two row heights plus 10 pixels carries the first row past two neighbours but not a
        // third, turning 0 1 2 3 4 into 1 2 0 3 4.
        drag(CatalogWindow::find(first, QStringLiteral("queueSheetHandle")), 2 * first->height() + 10);
        QTRY_COMPARE(queueTitles(), (QStringList{kTitles[1], kTitles[2], kTitles[0], kTitles[3], kTitles[4]}));
        // Gives a second, unwanted publication time to arrive before the count is checked.
        window().settle();
        QCOMPARE(published.size(), 1);
        QCOMPARE(handler().playbackState().value().queueIndex.value_or(-1), 4);
        // Each entry keeps its delegate, now in its new place.
        const QHash<QString, QQuickItem*> after = rowsByTitle(QStringLiteral("queueSheetList"), QStringLiteral("queueSheetRow"));
        // Compares pointers: a list that was reset instead of moved would have built new
        // delegates. It also means the row held in first is still valid below.
        for (const QString& title : kTitles)
            QCOMPARE(after.value(title), before.value(title));
        QTRY_COMPARE(after.value(kTitles[0])->property("index").toInt(), 2);
        QCOMPARE(after.value(kTitles[0])->y(), 2 * first->height());
    }

    void theCurrentRowCannotBeRemovedMovedOrSelected()
    {
        open(480);
        play(5, 2);
        showSheet();
        for (int i = 0; i < 5; ++i) {
            QQuickItem* row = sheetRow(i);
            QVERIFY(row);
            QCOMPARE(has(row, "queueSheetRemove"), i != 2);
            QCOMPARE(has(row, "queueSheetHandle"), i != 2);
            QCOMPARE(has(row, "queueSheetBars"), i == 2);
        }
        QCOMPARE(shown(QStringLiteral("queueSheetLength"))->property("text").toString(), QStringLiteral("5") + playerText("trackCountSuffix"));

        // A long press on the current row selects nothing; on another it enters selection mode with that row.
        longPress(sheetRow(2));
        // The signal was invoked directly, so the check follows without polling.
        QVERIFY(!shown(QStringLiteral("queueSheetSelectionHeader")));
        longPress(sheetRow(3));
        QTRY_VERIFY(shown(QStringLiteral("queueSheetSelectionHeader")));
        QCOMPARE(shown(QStringLiteral("queueSheetSelected"))->property("text").toString(), playerText("selectedPrefix") + QStringLiteral("1"));
        for (int i = 0; i < 5; ++i) {
            QQuickItem* row = sheetRow(i);
            QCOMPARE(has(row, "queueSheetCheck"), i != 2);
            QVERIFY(!has(row, "queueSheetRemove"));
            QVERIFY(!has(row, "queueSheetHandle"));
        }
        // A tap on the current row in selection mode does nothing; on another it toggles.
        window().click(sheetRow(2));
        // The count goes from 1 to 0 only if the tap on row 2 was ignored; had it selected that
        // row, 1 would remain. The label is still there at 0, so deselecting the last row doesn't
        // leave selection mode.
        window().click(sheetRow(3));
        QTRY_COMPARE(shown(QStringLiteral("queueSheetSelected"))->property("text").toString(), playerText("selectedPrefix") + QStringLiteral("0"));
        // Taps in selection mode must not skip either, so the playing entry is unchanged.
        QCOMPARE(handler().playbackState().value().queueIndex.value_or(-1), 2);
    }

    // The selectable number is the count without the current entry: 5 gives 4, and 1 gives 0,
    // where selecting all has nothing to select.
    void selectAllAroundTheCurrentEntry_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("selectable");
        QTest::newRow("current 2 of 5") << 5 << 2 << 4;
        QTest::newRow("only the current entry") << 1 << 0 << 0;
    }

    void selectAllAroundTheCurrentEntry()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(int, selectable);
        open(480);
        play(count, current);
        showSheet();
        QQuickItem* choose = shown(QStringLiteral("queueSheetSelect"));
        QVERIFY(choose->isEnabled());
        window().click(choose);
        QTRY_VERIFY(shown(QStringLiteral("queueSheetSelectAll")));
        QQuickItem* selectAll = shown(QStringLiteral("queueSheetSelectAll"));
        QQuickItem* remove = shown(QStringLiteral("queueSheetDelete"));
        QVERIFY(!remove->isEnabled());

        window().click(selectAll);
        window().settle();
        QCOMPARE(shown(QStringLiteral("queueSheetSelected"))->property("text").toString(),
                 playerText("selectedPrefix") + QString::number(selectable));
        // The button offers to deselect only once something is selected. With just the current
        // entry in the queue it keeps its first tooltip, and delete stays disabled.
        QCOMPARE(selectAll->property("tooltip").toString(), playerText(selectable > 0 ? "deselectAll" : "selectAll"));
        QCOMPARE(remove->isEnabled(), selectable > 0);
        if (selectable == 0)
            return;

        // Pressed again it clears the selection and stays in selection mode.
        window().click(selectAll);
        window().settle();
        QCOMPARE(shown(QStringLiteral("queueSheetSelected"))->property("text").toString(), playerText("selectedPrefix") + QStringLiteral("0"));
        QVERIFY(!remove->isEnabled());

        // Selected again and deleted, only the current entry stays, and the header is back.
        window().click(selectAll);
        window().click(remove);
        QTRY_COMPARE(queueTitles(), QStringList{kTitles[current]});
        QTRY_VERIFY(shown(QStringLiteral("queueSheetHeader")));
        QTRY_COMPARE(rowsByTitle(QStringLiteral("queueSheetList"), QStringLiteral("queueSheetRow")).size(), 1);
    }

    void rowButtonsRemoveAndSkip()
    {
        open(480);
        play(5, 0);
        showSheet();
        // Removing row 1 shifts the later entries up, so row 2 now holds the fourth title, and the
        // tap below must lead to index 2, not 3.
        window().click(CatalogWindow::find(sheetRow(1), QStringLiteral("queueSheetRemove")));
        QTRY_COMPARE(queueTitles(), (QStringList{kTitles[0], kTitles[2], kTitles[3], kTitles[4]}));
        window().settle();
        window().click(sheetRow(2));
        QTRY_COMPARE(handler().playbackState().value().queueIndex.value_or(-1), 2);
        // Skipping from a row leaves the sheet open.
        QVERIFY(shown(QStringLiteral("queueSheetList")));
    }

    void thePanelListMarksAndSkips()
    {
        open(1440);
        // Opened before anything plays, so the empty text is seen first and the same panel then
        // has to fill with rows.
        window().container().read(sidePanelProvider.notifier())->toggle(SidePanel::queue);
        QTRY_VERIFY(shown(QStringLiteral("playerQueueEmpty")));
        QCOMPARE(shown(QStringLiteral("playerQueueEmpty"))->property("text").toString(), playerText("emptyQueue"));

        play(5, 1);
        QTRY_COMPARE(rowsByTitle(QStringLiteral("playerQueueRows"), QStringLiteral("playerQueueRow")).size(), 5);
        auto rows = rowsByTitle(QStringLiteral("playerQueueRows"), QStringLiteral("playerQueueRow"));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(has(rows.value(kTitles[i]), "playerQueueBars"), i == 1);
        // The row pointers were taken before the skip and are used again after it, so the bars
        // have to move between existing delegates.
        window().click(rows.value(kTitles[3]));
        QTRY_COMPARE(handler().playbackState().value().queueIndex.value_or(-1), 3);
        QTRY_VERIFY(has(rows.value(kTitles[3]), "playerQueueBars"));
        QVERIFY(!has(rows.value(kTitles[1]), "playerQueueBars"));
    }

    void theSidePanelOpensSwapsAndCloses()
    {
        open(1440);
        QQuickItem* place = shown(QStringLiteral("desktopSidePanelPlace"));
        QVERIFY(!place || place->width() == 0);
        // With false the lookup must find the place even while it is closed, when the default
        // lookup may give null. The pointer is then kept to follow the width through the whole
        // test.
        place = CatalogWindow::find(window().window->root(), QStringLiteral("desktopSidePanelPlace"), false);
        QVERIFY(place);
        QCOMPARE(place->width(), 0.0);

        window().window->key(Qt::Key_L, Qt::ControlModifier);
        QTRY_COMPARE(place->width(), 360.0);
        QCOMPARE(shown(QStringLiteral("panelHeaderTitle"))->property("text").toString(), playerText("lyric"));
        QVERIFY(shown(QStringLiteral("playerLyricView")));

        // The queue toggle swaps title and body at the same width.
        window().container().read(sidePanelProvider.notifier())->toggle(SidePanel::queue);
        window().settle();
        QCOMPARE(place->width(), 360.0);
        QCOMPARE(shown(QStringLiteral("panelHeaderTitle"))->property("text").toString(), playerText("queue"));
        QVERIFY(shown(QStringLiteral("playerQueueList")));
        QVERIFY(!shown(QStringLiteral("playerLyricView")));

        // With the queue showing, the shortcut swaps to the lyrics; it closes the panel only when
        // the lyrics are already showing, as the later press does.
        window().window->key(Qt::Key_L, Qt::ControlModifier);
        window().settle();
        QCOMPARE(place->width(), 360.0);
        QCOMPARE(shown(QStringLiteral("panelHeaderTitle"))->property("text").toString(), playerText("lyric"));

        // Closing animates the width down to nothing over 180 ms.
        QObject* motion = CatalogWindow::find(window().window->root(), QStringLiteral("desktopSidePanel"), false)
                              ->findChild<QObject*>(QStringLiteral("desktopSidePanelMotion"));
        QVERIFY(motion);
        QCOMPARE(motion->property("duration").toInt(), 180);
        window().window->key(Qt::Key_L, Qt::ControlModifier);
        // The provider changes at once while the width follows by animation, so right after the
        // key press the state is already none and the place still has some width.
        QCOMPARE(window().container().read(sidePanelProvider), SidePanel::none);
        QVERIFY(place->width() > 0);
        QTRY_COMPARE(place->width(), 0.0);

        // The header's close button closes the panel too.
        window().container().read(sidePanelProvider.notifier())->open();
        QTRY_COMPARE(place->width(), 360.0);
        window().click(QStringLiteral("panelHeaderClose"));
        QTRY_COMPARE(window().container().read(sidePanelProvider), SidePanel::none);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
LIRAFON_TEST_MAIN(TestQueueViews)
#include "tst_queue_views.moc"
