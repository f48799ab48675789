// The play queue's rules on their own: which entry a started list makes current, how edits move
// the current index and never lose the current entry, what comes next and before under the repeat
// and shuffle modes, and when the queue asks for more.
#include "test_environment.h"

#include "services/audio/play_queue.h"

#include <QtTest>

using namespace lirafon;

namespace {

// The title is made from the post id, so it differs from that of QueueEntry::bare() with the same
// ids. With the default track index the entry's id is "<postId>:0", the form that
// locatesAnEntryThatMoved() looks up.
QueueEntry entry(qint64 postId, qint64 trackIndex = 0)
{
    QueueEntry made = QueueEntry::bare(postId, trackIndex);
    made.title = QStringLiteral("t%1").arg(postId);
    return made;
}

// A queue of entries with post ids 1..count, current at `index`.
PlayQueue queueOf(int count, int index)
{
    QList<QueueEntry> entries;
    // Post ids count from 1 and indices from 0, so the entry at index i has post id i + 1:
    // queueOf(5, 2) is current at post 3. With a count of 0 the loop adds nothing, and queueOf(0,
    // -1) gives the empty queue.
    for (int id = 1; id <= count; ++id)
        entries.append(entry(id));
    PlayQueue queue;
    queue.replace(entries, index);
    return queue;
}

// Reduces a queue to its order, so that a failed comparison prints a short list of numbers.
QList<qint64> postIdsOf(const PlayQueue& queue)
{
    QList<qint64> ids;
    for (const QueueEntry& queued : queue.entries())
        ids.append(queued.postId);
    return ids;
}

} // namespace

// nextAndPrevious_data() uses std::optional<int> as a column type, and QTest carries column values
// through the meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<int>)

class TestPlayQueue : public QObject {
    Q_OBJECT

private slots:
    void entriesAreTheSameByTheirIds()
    {
        QueueEntry titled = entry(1520, 3);
        titled.cover = QStringLiteral("https://cdn.example/a.jpg");
        QCOMPARE(titled.id(), QStringLiteral("1520:3"));
        // Title and cover differ here; equality looks at the ids alone. The hash must agree with
        // it, or equal entries would be missed in hashed containers.
        QCOMPARE(titled, QueueEntry::bare(1520, 3));
        QCOMPARE(qHash(titled), qHash(QueueEntry::bare(1520, 3)));

        const QueueEntry file = QueueEntry::fromDevice(QStringLiteral("آواز"), {}, {}, QStringLiteral("/music/a.mp3"));
        // The "file:" prefix and the path keep the ids of files apart from the "post:index" ids of
        // the service.
        QCOMPARE(file.id(), QStringLiteral("file:/music/a.mp3"));
        QVERIFY(file.isLocal());
        // What makes an entry local is its path, not the function that built it.
        QVERIFY(!QueueEntry::fromDevice({}, {}, {}, {}).isLocal());
    }

    void entriesBecomeMediaItems()
    {
        QueueEntry titled = entry(7, 1);
        titled.singer = QStringLiteral("سارا");
        titled.cover = QStringLiteral("https://cdn.example/c.jpg");
        titled.duration = std::chrono::seconds(200);
        const MediaItem item = titled.toMediaItem();
        QCOMPARE(item.id, QStringLiteral("7:1"));
        QCOMPARE(item.artist, std::optional(QStringLiteral("سارا")));
        // The entry holds seconds and the media item milliseconds: 200 s becomes 200,000 ms.
        QCOMPARE(item.duration, std::optional(std::chrono::milliseconds(200'000)));
        QCOMPARE(item.artUri, std::optional(QUrl(QStringLiteral("https://cdn.example/c.jpg"))));
        QCOMPARE(item.extras.value(QStringLiteral("post_id")).toLongLong(), 7);
        QCOMPARE(item.extras.value(QStringLiteral("track_index")).toLongLong(), 1);

        const MediaItem bare = QueueEntry::bare(7, 1).toMediaItem();
        // Fields the entry lacks become nullopt in the media item, not empty strings or a zero
        // length.
        QVERIFY(!bare.artist && !bare.artUri && !bare.duration);
    }

    void aStartedTrackIsCurrentInItsList_data()
    {
        QTest::addColumn<QList<qint64>>("context");
        QTest::addColumn<qint64>("started");
        QTest::addColumn<QList<qint64>>("queue");
        QTest::addColumn<int>("index");
        QTest::newRow("in the list") << QList<qint64>{1, 2, 3} << qint64(2) << QList<qint64>{1, 2, 3} << 1;
        // Post 2 is at indices 1 and 2; the first match, 1, becomes current.
        QTest::newRow("its first place") << QList<qint64>{4, 2, 2} << qint64(2) << QList<qint64>{4, 2, 2} << 1;
        // A track missing from its list goes in front and is current at 0, so the whole list still
        // follows it.
        QTest::newRow("not in the list: before it") << QList<qint64>{1, 2} << qint64(9) << QList<qint64>{9, 1, 2} << 0;
        QTest::newRow("alone") << QList<qint64>{} << qint64(9) << QList<qint64>{9} << 0;
    }

    void aStartedTrackIsCurrentInItsList()
    {
        QFETCH(QList<qint64>, context);
        QFETCH(qint64, started);
        QFETCH(QList<qint64>, queue);
        QFETCH(int, index);
        QList<QueueEntry> entries;
        for (const qint64 id : context)
            entries.append(entry(id));
        PlayQueue playQueue;
        // Track index 0 matches the default of entry(), so a post id from the context is enough to
        // find the entry.
        playQueue.startWith(started, 0, entries);
        QCOMPARE(postIdsOf(playQueue), queue);
        QCOMPARE(playQueue.index(), index);
    }

    void playNext_data()
    {
        QTest::addColumn<qint64>("inserted");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<qint64>>("queue");
        QTest::addColumn<int>("index");
        // Queue 1..5, current 3 (index 2).
        QTest::newRow("new track") << qint64(9) << true << QList<qint64>{1, 2, 3, 9, 4, 5} << 2;
        // The current track cannot follow itself, so the call reports no change and leaves the
        // queue alone.
        QTest::newRow("the current track") << qint64(3) << false << QList<qint64>{1, 2, 3, 4, 5} << 2;
        // A track that is already queued is moved, not doubled: post 5 goes from index 4 to 3,
        // right after the current one.
        QTest::newRow("queued later") << qint64(5) << true << QList<qint64>{1, 2, 3, 5, 4} << 2;
        // Taking post 1 out of index 0 shifts the current post 3 from index 2 to 1; post 1 then
        // goes in at index 2, behind it.
        QTest::newRow("queued before") << qint64(1) << true << QList<qint64>{2, 3, 1, 4, 5} << 1;
    }

    void playNext()
    {
        QFETCH(qint64, inserted);
        QFETCH(bool, changed);
        QFETCH(QList<qint64>, queue);
        QFETCH(int, index);
        PlayQueue playQueue = queueOf(5, 2);
        QCOMPARE(playQueue.insertNext(entry(inserted)), changed);
        QCOMPARE(postIdsOf(playQueue), queue);
        QCOMPARE(playQueue.index(), index);
    }

    // "to" is the entry's index once the move is done. Whatever moves, the index must go on
    // pointing at post 3.
    void move_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<qint64>>("queue");
        QTest::addColumn<int>("index");
        // Queue 1..5, current 3 (index 2).
        QTest::newRow("the current one") << 2 << 4 << true << QList<qint64>{1, 2, 4, 5, 3} << 4;
        // Taking out post 1 leaves 2, 3, 4, 5; putting it in at index 3 gives 2, 3, 4, 1, 5. The
        // current post has one entry fewer before it, so its index drops from 2 to 1.
        QTest::newRow("from before to after") << 0 << 3 << true << QList<qint64>{2, 3, 4, 1, 5} << 1;
        QTest::newRow("from after to before") << 4 << 0 << true << QList<qint64>{5, 1, 2, 3, 4} << 3;
        // The moved entry takes index 2 and pushes the current one to 3; it does not become
        // current itself.
        QTest::newRow("onto the current place") << 4 << 2 << true << QList<qint64>{1, 2, 5, 3, 4} << 3;
        QTest::newRow("both after") << 3 << 4 << true << QList<qint64>{1, 2, 3, 5, 4} << 2;
        // Five entries end at index 4, so 5 is the first index past the range. A bad index on
        // either side leaves the queue untouched.
        QTest::newRow("out of range") << 5 << 0 << false << QList<qint64>{1, 2, 3, 4, 5} << 2;
        QTest::newRow("negative") << 0 << -1 << false << QList<qint64>{1, 2, 3, 4, 5} << 2;
    }

    void move()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, changed);
        QFETCH(QList<qint64>, queue);
        QFETCH(int, index);
        PlayQueue playQueue = queueOf(5, 2);
        QCOMPARE(playQueue.move(from, to), changed);
        QCOMPARE(postIdsOf(playQueue), queue);
        QCOMPARE(playQueue.index(), index);
    }

    void remove_data()
    {
        QTest::addColumn<QList<int>>("indices");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<qint64>>("queue");
        QTest::addColumn<int>("index");
        // Queue 1..10, current 4 (index 3).
        QTest::newRow("one after") << QList<int>{6} << true << QList<qint64>{1, 2, 3, 4, 5, 6, 8, 9, 10} << 3;
        QTest::newRow("one before") << QList<int>{0} << true << QList<qint64>{2, 3, 4, 5, 6, 7, 8, 9, 10} << 2;
        // The current entry cannot be removed; a request for it alone counts as no change.
        QTest::newRow("the current one") << QList<int>{3} << false << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 3;
        // The repeated 5 removes just post 6, index 2 removes post 3, and the current index 3 and
        // the out-of-range 99 are passed over. One entry before the current one is gone, so the
        // index drops from 3 to 2. All indices refer to the queue as it was before the call.
        QTest::newRow("5, 5, 2, current, 99") << QList<int>{5, 5, 2, 3, 99} << true
                                              << QList<qint64>{1, 2, 4, 5, 7, 8, 9, 10} << 2;
        QTest::newRow("nothing") << QList<int>{} << false << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 3;
    }

    void remove()
    {
        QFETCH(QList<int>, indices);
        QFETCH(bool, changed);
        QFETCH(QList<qint64>, queue);
        QFETCH(int, index);
        PlayQueue several = queueOf(10, 3);
        QCOMPARE(several.removeAll(indices), changed);
        QCOMPARE(postIdsOf(several), queue);
        QCOMPARE(several.index(), index);
        // A list of one index must give the same result as removeAt() with that index.
        if (indices.size() == 1) {
            PlayQueue single = queueOf(10, 3);
            QCOMPARE(single.removeAt(indices.first()), changed);
            QCOMPARE(postIdsOf(single), queue);
        }
    }

    void nextAndPrevious_data()
    {
        QTest::addColumn<int>("index");
        // The repeat mode travels as an int and is cast back in nextAndPrevious().
        QTest::addColumn<int>("repeat");
        QTest::addColumn<std::optional<int>>("next");
        QTest::addColumn<std::optional<int>>("previous");
        // Queue of 4, no shuffle.
        QTest::newRow("middle") << 1 << int(RepeatMode::none) << std::optional(2) << std::optional(0);
        QTest::newRow("last, repeat none") << 3 << int(RepeatMode::none) << std::optional<int>() << std::optional(2);
        QTest::newRow("last, repeat all") << 3 << int(RepeatMode::all) << std::optional(0) << std::optional(2);
        // Repeat all joins the end to the start going forward only; before the first entry there
        // is nothing.
        QTest::newRow("first, repeat all: no wrap back") << 0 << int(RepeatMode::all) << std::optional(1) << std::optional<int>();
        // Under repeat one the next index is the current one itself, while previous still steps
        // back.
        QTest::newRow("repeat one") << 2 << int(RepeatMode::one) << std::optional(2) << std::optional(1);
    }

    void nextAndPrevious()
    {
        QFETCH(int, index);
        QFETCH(int, repeat);
        QFETCH(std::optional<int>, next);
        QFETCH(std::optional<int>, previous);
        const PlayQueue queue = queueOf(4, index);
        QCOMPARE(queue.nextIndex(RepeatMode(repeat)), next);
        QCOMPARE(queue.previousIndex(), previous);
    }

    void shuffleOrderStartsWithTheCurrentEntry()
    {
        // A fixed seed gives the same random numbers on each run, so a failure can be repeated.
        std::mt19937 random(7);
        PlayQueue queue = queueOf(8, 5);
        queue.rebuildShuffleOrder(ShuffleMode::all, random);
        QList<int> order = queue.shuffleOrder();
        // The current entry comes first, so shuffling in the middle of a track leaves all the
        // others still to be played.
        QCOMPARE(order.first(), 5);
        std::sort(order.begin(), order.end());
        // Sorted, the order must be exactly 0 to 7: no entry is left out and none comes twice.
        // Only this copy is sorted; the order itself is read again below.
        QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

        // Through the order and no further under repeat none; back to its start under repeat all.
        const QList<int> played = queue.shuffleOrder();
        // Starts at 1 because played[0] is already current. setIndex() moves along the existing
        // order without reshuffling, so previousIndex() retraces the steps.
        for (int step = 1; step < played.size(); ++step) {
            QCOMPARE(queue.nextIndex(RepeatMode::none), std::optional(played[step]));
            queue.setIndex(played[step]);
            QCOMPARE(queue.previousIndex(), std::optional(played[step - 1]));
        }
        QCOMPARE(queue.nextIndex(RepeatMode::none), std::optional<int>());
        QCOMPARE(queue.nextIndex(RepeatMode::all), std::optional(played.first()));
        queue.setIndex(played.first());
        // As without shuffle, there is no wrapping back before the first entry of the order.
        QCOMPARE(queue.previousIndex(), std::optional<int>());

        queue.rebuildShuffleOrder(ShuffleMode::none, random);
        QVERIFY(queue.shuffleOrder().isEmpty());
    }

    // What counts is the number of entries after the current one, count - index - 1: 5 - 1 - 1 = 3
    // is enough, 5 - 2 - 1 = 2 asks for more. An empty queue does not ask, although nothing
    // follows there either.
    void asksForMoreWhenAtMostTwoFollow_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("refill");
        QTest::newRow("5, current 1") << 5 << 1 << false;
        QTest::newRow("5, current 2") << 5 << 2 << true;
        QTest::newRow("1, current 0") << 1 << 0 << true;
        QTest::newRow("empty") << 0 << -1 << false;
    }

    void asksForMoreWhenAtMostTwoFollow()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, refill);
        QCOMPARE(queueOf(count, index).needsRefill(), refill);
    }

    void listsEachPostOnce()
    {
        PlayQueue queue;
        queue.replace({entry(5, 0), entry(3, 0), entry(5, 1), QueueEntry::fromDevice({}, {}, {}, QStringLiteral("/m/a.mp3"))}, 0);
        // Post 5 is queued with two of its tracks but listed once, at its first place. A file has
        // post id 0 and is listed under it.
        QCOMPARE(queue.postIds(), (QList<qint64>{5, 3, 0}));
    }

    void locatesAnEntryThatMoved()
    {
        PlayQueue queue = queueOf(5, 0);
        QCOMPARE(queue.locate(QStringLiteral("3:0"), 2), 2);
        queue.move(2, 4);
        // The second argument is only the place to look first. After the move index 2 holds post
        // 4, so the entry has to be found by its id, at 4.
        QCOMPARE(queue.locate(QStringLiteral("3:0"), 2), 4);
        queue.removeAt(4);
        // Post 3 could be removed because post 1 is the current one; an id no longer queued gives
        // -1.
        QCOMPARE(queue.locate(QStringLiteral("3:0"), 2), -1);
    }
};

LIRAFON_TEST_MAIN(TestPlayQueue)
#include "tst_play_queue.moc"
