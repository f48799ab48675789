// The play queue's list model over the real handler on libmpv (no sound device): each queue the
// handler publishes reaches the model as the row signals a view keeps its delegates through, the
// current mark stays on the playing entry through edits, a dropped row asks the handler for one
// move, and a list view in real QML keeps each row's delegate when the handler moves a row.
#include "../services/audio/handler_fixture.h"
#include "../widgets/qml_window.h"
#include "await.h"

#include "player_state/player_providers.h"
#include "player_state/player_queue_model.h"
#include "core/state/holder.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QSignalSpy>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// "b" is the item with id "b" titled "b"; "b=Song" gives it the title "Song".
QList<MediaItem> itemsOf(const QStringList& written)
{
    QList<MediaItem> items;
    for (const QString& item : written) {
        // Without an "=" the split gives one part, which is then both first and last: "b" gets id
        // and title "b", while "b=Song" gets id "b" and title "Song".
        const QStringList parts = item.split(u'=');
        MediaItem shown;
        shown.id = parts.first();
        shown.title = parts.last();
        items.append(shown);
    }
    return items;
}

// One role of every row, top to bottom.
QStringList roleOf(const QAbstractItemModel& model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role).toString());
    return values;
}

QStringList titlesOf(const QAbstractItemModel& model)
{
    return roleOf(model, PlayerQueueModel::TitleRole);
}

QStringList titlesOf(const QList<MediaItem>& items)
{
    QStringList titles;
    for (const MediaItem& item : items)
        titles.append(item.title);
    return titles;
}

QStringList idsOf(const QAbstractItemModel& model)
{
    return roleOf(model, PlayerQueueModel::MediaIdRole);
}

// The rows marked current.
QList<int> currentRows(const QAbstractItemModel& model)
{
    QList<int> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data(PlayerQueueModel::CurrentRole).toBool())
            rows.append(row);
    }
    return rows;
}

// What a model told its views since the recorder was made, one line per signal, by kind.
class SignalRecord {
public:
    // The spies count from construction, so a test makes its record after the starting queue has
    // been published; made earlier, it would list that first fill as well.
    explicit SignalRecord(QAbstractItemModel& model)
        : m_moved(&model, &QAbstractItemModel::rowsMoved)
        , m_removed(&model, &QAbstractItemModel::rowsRemoved)
        , m_inserted(&model, &QAbstractItemModel::rowsInserted)
        , m_changed(&model, &QAbstractItemModel::dataChanged)
        , m_reset(&model, &QAbstractItemModel::modelReset)
    {
    }

    // Lines are grouped by kind, in the order moved, removed, inserted, changed, reset, and follow
    // the time of the signals only within a kind. "moved 0 to 3", "changed 2" therefore does not
    // tell which of the two came first.
    QStringList lines() const
    {
        QStringList lines;
        // rowsMoved gives the destination as the row the moved one is placed before, counted
        // before the move: a row going down from 0 to rest at 2 reads "moved 0 to 3", one going up
        // from 3 to rest at 1 reads "moved 3 to 1".
        for (const QList<QVariant>& move : m_moved)
            lines.append(QStringLiteral("moved %1 to %2").arg(move[1].toInt()).arg(move[4].toInt()));
        for (const QList<QVariant>& removal : m_removed)
            lines.append(QStringLiteral("removed %1-%2").arg(removal[1].toInt()).arg(removal[2].toInt()));
        for (const QList<QVariant>& insertion : m_inserted)
            lines.append(QStringLiteral("inserted %1-%2").arg(insertion[1].toInt()).arg(insertion[2].toInt()));
        // A line names the top row of the changed range. "current" needs the role list to be
        // exactly CurrentRole; with other roles beside it, or with an empty list, which in Qt
        // means any role may have changed, the line reads "changed".
        for (const QList<QVariant>& change : m_changed) {
            const auto roles = change[2].value<QList<int>>();
            const bool onlyCurrent = roles == QList<int>{PlayerQueueModel::CurrentRole};
            lines.append(QStringLiteral("%1 %2").arg(onlyCurrent ? "current" : "changed").arg(change[0].toModelIndex().row()));
        }
        for (qsizetype reset = 0; reset < m_reset.size(); ++reset)
            lines.append(QStringLiteral("reset"));
        return lines;
    }

private:
    QSignalSpy m_moved;
    QSignalSpy m_removed;
    QSignalSpy m_inserted;
    QSignalSpy m_changed;
    QSignalSpy m_reset;
};

} // namespace

// One handler fixture serves the whole class. Some tests push lists straight into the handler's
// queue stream; others play the five device tracks and change the queue through the handler or the
// model.
class TestPlayerQueueModel : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<ProviderContainer> m_container;
    // Filled once in initTestCase(); the numbers in the "order" columns of the tables are
    // positions in this list.
    QList<QueueEntry> m_deviceTracks;

    OrvelAudioHandler& handler() { return *m_fixture->handler; }

    QStringList handlerIds() const
    {
        QStringList ids;
        for (const MediaItem& item : m_fixture->handler->queue().value())
            ids.append(item.id);
        return ids;
    }

    // Plays the five device tracks from the first.
    void playFive()
    {
        QVERIFY(await(handler().playDeviceTracks(m_deviceTracks, 0)));
        QCOMPARE(handler().playbackState().value().queueIndex, std::optional(0));
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        for (int i = 0; i < 5; ++i) {
            const QString path = m_fixture->localFile(QStringLiteral("queued-%1.wav").arg(i), sine(30, 220 + 40 * i, 0.3, {8000, 1}));
            m_deviceTracks.append(QueueEntry::fromDevice(QStringLiteral("فایل %1").arg(i), QStringLiteral("خواننده"), {}, path));
        }
    }

    void init()
    {
        // The container goes first, since it holds the handler the last test used. The new one is
        // built after reset(), because overrideWithValue() takes the handler as it stands at that
        // moment.
        m_container.reset();
        m_fixture->reset();
        m_container = std::make_unique<ProviderContainer>(std::vector<Override>{
            audioHandlerProvider.overrideWithValue(m_fixture->handler),
        });
    }

    void cleanupTestCase()
    {
        m_container.reset();
        m_fixture.reset();
    }

    // The rows together give the model's rule: one moved row, removals alone or insertions alone
    // are told as such, and new titles on kept rows as "changed". Two moves, or a removal together
    // with an insertion, are told as a reset, and so is a new order or length when an id occurs
    // twice.
    void publishedQueues_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("expected");
        using L = QStringList;
        QTest::newRow("the same queue") << L{"a", "b", "c"} << L{"a", "b", "c"} << L{};
        QTest::newRow("both empty") << L{} << L{} << L{};
        QTest::newRow("first moved below the third") << L{"a", "b", "c", "d"} << L{"b", "c", "a", "d"} << L{"moved 0 to 3"};
        QTest::newRow("last moved above the second") << L{"a", "b", "c", "d"} << L{"a", "d", "b", "c"} << L{"moved 3 to 1"};
        // A swap can be read as a going down or b going up. The expected line fixes the first
        // reading, 0 to 2, not 1 to 0.
        QTest::newRow("neighbours swapped") << L{"a", "b", "c"} << L{"b", "a", "c"} << L{"moved 0 to 2"};
        QTest::newRow("last moved to the top") << L{"a", "b", "c", "d"} << L{"d", "a", "b", "c"} << L{"moved 3 to 0"};
        QTest::newRow("first moved to the end") << L{"a", "b", "c", "d"} << L{"b", "c", "d", "a"} << L{"moved 0 to 4"};
        QTest::newRow("one removed") << L{"a", "b", "c", "d"} << L{"a", "c", "d"} << L{"removed 1-1"};
        // Removing from the end keeps the remaining numbers valid: e goes as row 4, and b and c
        // are still rows 1 and 2. From the front, e would have become row 2 by its turn.
        QTest::newRow("runs removed, from the end")
            << L{"a", "b", "c", "d", "e"} << L{"a", "d"} << L{"removed 4-4", "removed 1-2"};
        QTest::newRow("emptied") << L{"a", "b"} << L{} << L{"removed 0-1"};
        QTest::newRow("appended") << L{"a", "b"} << L{"a", "b", "c", "d"} << L{"inserted 2-3"};
        QTest::newRow("queued next") << L{"a", "b", "c"} << L{"a", "x", "b", "c"} << L{"inserted 1-1"};
        QTest::newRow("refilled") << L{} << L{"a", "b"} << L{"inserted 0-1"};
        QTest::newRow("a loaded title") << L{"a", "b", "c"} << L{"a", "b=آهنگ", "c"} << L{"changed 1"};
        // The changed row is counted after the move: a went from row 0 to row 2, so its new title
        // is reported on row 2.
        QTest::newRow("moved and retitled") << L{"a", "b", "c"} << L{"b", "c", "a=آهنگ"} << L{"moved 0 to 3", "changed 2"};
        QTest::newRow("removed beside a loaded title") << L{"a", "b", "c"} << L{"a=آهنگ", "c"} << L{"removed 1-1", "changed 0"};
        // With two rows of id a, the ids cannot tell which of them moved.
        QTest::newRow("a track twice, reordered") << L{"a", "b", "a"} << L{"a", "a", "b"} << L{"reset"};
        QTest::newRow("a track queued again") << L{"a", "b"} << L{"a", "b", "a"} << L{"reset"};
        QTest::newRow("a repeat removed") << L{"a", "b", "a"} << L{"a", "b"} << L{"reset"};
        // The ids are the same row by row, so the repeat does not matter here and the title can be
        // matched by position.
        QTest::newRow("a track twice, title loaded") << L{"a", "b", "a"} << L{"a=آهنگ", "b", "a"} << L{"changed 0"};
        QTest::newRow("removed and added") << L{"a", "b", "c"} << L{"a", "c", "d"} << L{"reset"};
        QTest::newRow("two rows moved") << L{"a", "b", "c", "d"} << L{"b", "a", "d", "c"} << L{"reset"};
        QTest::newRow("another list") << L{"a", "b", "c"} << L{"x", "y", "z"} << L{"reset"};
        QTest::newRow("one replaced") << L{"a", "b", "c"} << L{"a", "x", "c"} << L{"reset"};
    }

    void publishedQueues()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, expected);
        PlayerQueueModel model;
        // The tester listens to the model's signals and checks row counts and indexes around them,
        // turning a broken begin/end pair into a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.follow(*m_container);
        // add() publishes a list on the handler's stream without an edit, so any two queues can
        // follow each other. The comparison comes straight after, without waiting: the model has
        // to take the list before add() returns.
        handler().queue().add(itemsOf(before));
        QCOMPARE(titlesOf(model), titlesOf(itemsOf(before)));

        const SignalRecord record(model);
        handler().queue().add(itemsOf(after));
        QCOMPARE(record.lines(), expected);
        QCOMPARE(titlesOf(model), titlesOf(itemsOf(after)));
    }

    // For a move, indices holds the row and the row where it ends, not Qt's destination: {1, 3}
    // gives the order 0, 2, 3, 1, 4 and the signal "moved 1 to 4". For the removals it holds the
    // rows to take out.
    void handlerEdits_data()
    {
        QTest::addColumn<int>("edit"); // 0: move, 1: remove one, 2: remove several
        QTest::addColumn<QList<int>>("indices");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("order"); // the device tracks left, in order
        QTest::newRow("a row moved below another") << 0 << QList<int>{1, 3} << QStringList{"moved 1 to 4"} << QList<int>{0, 2, 3, 1, 4};
        QTest::newRow("the playing row moved") << 0 << QList<int>{0, 2} << QStringList{"moved 0 to 3"} << QList<int>{1, 2, 0, 3, 4};
        QTest::newRow("a row moved up") << 0 << QList<int>{4, 1} << QStringList{"moved 4 to 1"} << QList<int>{0, 4, 1, 2, 3};
        QTest::newRow("a move out of range") << 0 << QList<int>{1, 5} << QStringList{} << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("one removed") << 1 << QList<int>{3} << QStringList{"removed 3-3"} << QList<int>{0, 1, 2, 4};
        // Row 0 is playing, and removeQueueItemAt() leaves a playing row in the queue.
        QTest::newRow("the playing one kept") << 1 << QList<int>{0} << QStringList{} << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("several removed") << 2 << QList<int>{1, 3, 4} << QStringList{"removed 3-4", "removed 1-1"}
                                         << QList<int>{0, 2};
    }

    void handlerEdits()
    {
        QFETCH(int, edit);
        QFETCH(QList<int>, indices);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, order);
        // Played before the model follows, so this also covers a model that starts on a queue
        // already published: it has to show five rows at once, with the mark on row 0.
        playFive();
        PlayerQueueModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.follow(*m_container);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(currentRows(model), QList<int>{0});

        const SignalRecord record(model);
        if (edit == 0)
            handler().moveQueueItem(indices[0], indices[1]);
        else if (edit == 1)
            handler().removeQueueItemAt(indices[0]);
        else
            handler().removeQueueItems(indices);
        // None of the expected lists holds a "current" line: when an edit shifts the playing row,
        // the mark travels with it and needs no signal of its own.
        QCOMPARE(record.lines(), expected);

        QStringList ids;
        for (int track : std::as_const(order))
            ids.append(m_deviceTracks[track].id());
        QCOMPARE(idsOf(model), ids);
        QCOMPARE(handlerIds(), ids);
        // The mark stays on the playing track, before and after the handler tells its new index.
        const QList<int> playing{int(ids.indexOf(m_deviceTracks[0].id()))};
        QCOMPARE(currentRows(model), playing);
        // Publishes the present playback state again, so the model takes in the index once more.
        // For the order 1, 2, 0, 3, 4 the mark has to be on row 2 both times.
        handler().playbackState().add(handler().playbackState().value());
        QCOMPARE(currentRows(model), playing);
    }

    void theMarkFollowsASkip()
    {
        playFive();
        PlayerQueueModel model;
        model.follow(*m_container);
        const SignalRecord record(model);
        await(handler().skipToQueueItem(3));
        QTRY_COMPARE(currentRows(model), QList<int>{3});
        // The row that loses the mark and the one that gains it report the current role alone, so
        // a view need not reread their titles.
        QCOMPARE(record.lines(), (QStringList{"current 0", "current 3"}));
        QCOMPARE(model.index(3, 0).data(PlayerQueueModel::ArtistRole).toString(), QStringLiteral("خواننده"));
    }

    void aDroppedRowAsksTheHandlerOnce_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("row 0 below row 2") << 0 << 2 << QStringList{"moved 0 to 3"} << QList<int>{1, 2, 0, 3, 4};
        QTest::newRow("row 3 to the top") << 3 << 0 << QStringList{"moved 3 to 0"} << QList<int>{3, 0, 1, 2, 4};
        QTest::newRow("onto itself") << 2 << 2 << QStringList{} << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("past the end") << 1 << 5 << QStringList{} << QList<int>{0, 1, 2, 3, 4};
    }

    void aDroppedRowAsksTheHandlerOnce()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, order);
        playFive();
        PlayerQueueModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.follow(*m_container);
        const Recorded<QList<MediaItem>> published(handler().queue());
        const SignalRecord record(model);

        model.move(from, to);
        // The handler's answer matches the dropped order, so the model shows nothing more.
        QCOMPARE(record.lines(), expected);
        // An accepted drop publishes one queue; a second would mean the handler had been asked
        // twice. A drop on the same row or past the last row, 4, publishes none.
        QCOMPARE(published.values.size(), expected.isEmpty() ? 0 : 1);
        QStringList ids;
        for (int track : std::as_const(order))
            ids.append(m_deviceTracks[track].id());
        QCOMPARE(handlerIds(), ids);
        QCOMPARE(idsOf(model), ids);
    }

    void aListKeepsItsDelegatesThroughAMove()
    {
        playFive();
        // A list applies model changes when its window polishes it.
        QmlWindow window(*m_container);
        // Five rows of 40 take 200 of the 600 pixels in height, so the list has room to create a
        // delegate for each row.
        QVERIFY(window.show(R"(
            import QtQuick
            import Lirafon.PlayerState
            ListView {
                model: PlayerQueueModel {}
                delegate: Text {
                    required property string title
                    required property bool current
                    height: 40
                    text: title
                    font.bold: current
                }
            }
        )", QSize(360, 600)));
        QQuickItem* list = window.root();
        // itemAtIndex() belongs to ListView, not to QQuickItem, so it is called by name. It gives
        // null for a row without a delegate, which the wait for row 4 relies on.
        const auto delegateAt = [list](int row) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
            return item;
        };
        QTRY_VERIFY(delegateAt(4));
        // Keeps the delegate objects themselves: the same pointer later means the same delegate,
        // not a new one showing the same title.
        QList<QQuickItem*> before;
        for (int row = 0; row < 5; ++row)
            before.append(delegateAt(row));

        handler().moveQueueItem(0, 2);
        const QList<int> newOrder{1, 2, 0, 3, 4};
        // The list lays out the moved rows at its next polish.
        QTRY_COMPARE(delegateAt(0), before[1]);
        // newOrder[row] is the old row now standing at this row. For row 2 it is 0, so the
        // delegate first made for row 0 has to be there, with track 0's title.
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(delegateAt(row), before[newOrder[row]]);
            QCOMPARE(delegateAt(row)->property("text").toString(), m_deviceTracks[newOrder[row]].title);
        }
        // Track 0 still plays and now stands at row 2, so the kept delegate's binding to current
        // has to hold there.
        QVERIFY(delegateAt(2)->property("font").value<QFont>().bold());
    }
};

LIRAFON_TEST_MAIN(TestPlayerQueueModel)

#include "tst_player_queue_model.moc"
