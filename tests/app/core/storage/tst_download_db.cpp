// The download database's operations and change streams over a real file: upserts that keep what
// they are not given, status updates that write only what they are given, streams that run again
// only for the tables and statuses a write touched, a folder deletion that is all or nothing,
// batches of device files and the offline lookup.
#include "await.h"
#include "download_db_files.h"
#include "manual_clock.h"
#include "test_environment.h"

#include "core/storage/download_db/download_db.h"

#include <QTemporaryDir>

using namespace lirafon;
using lirafon::test::await;
using lirafon::test::DatabaseFile;

namespace {

// Every result a stream delivered, in order, and its failures.
template<class T>
class StreamLog {
public:
    // Subscribes on construction and stays subscribed until the log is destroyed. It shares
    // ownership of the stream, so a test may pass a temporary pointer straight from a watch call.
    explicit StreamLog(std::shared_ptr<ChangeStream<T>> stream) : m_stream(std::move(stream))
    {
        // Both callbacks capture this, so the subscription is tied to m_context, which lives no
        // longer than the log.
        m_stream->listen(&m_context, [this](const T& value) { values.append(value); }, [this](std::exception_ptr) { ++failures; });
    }
    // One entry for each delivery, the first result included, so size() tells how many times the
    // listener was given a result.
    QList<T> values;
    int failures = 0;

private:
    std::shared_ptr<ChangeStream<T>> m_stream;
    // Declared last and so destroyed first: the subscription ends while the list it appends to
    // still exists.
    QObject m_context;
};

// Fills in what a fresh download gives and leaves the other columns absent, so that an upsert over
// an existing row does not touch them. Post 10 gets the title "آهنگ 10".
DownloadsCompanion queued(qint64 postId, qint64 trackIndex, const QString& taskId = QStringLiteral("task"))
{
    DownloadsCompanion row;
    row.postId = postId;
    row.trackIndex = trackIndex;
    row.title = QStringLiteral("آهنگ %1").arg(postId);
    row.taskId = taskId;
    row.status = DownloadStatus::queued;
    return row;
}

// Keeps the order of the rows, so comparing the result with a list checks the sorting too.
QList<qint64> postIds(const QList<DownloadRow>& rows)
{
    QList<qint64> ids;
    for (const DownloadRow& row : rows)
        ids.append(row.postId);
    return ids;
}

// Files /music/<from>.mp3 onwards, titled so that they sort by number.
QList<DeviceTracksCompanion> deviceFiles(int from, int count)
{
    QList<DeviceTracksCompanion> rows;
    for (int i = from; i < from + count; ++i) {
        DeviceTracksCompanion row;
        row.path = QStringLiteral("/music/%1.mp3").arg(i);
        // Pads the number to six digits, so that text order is number order: 7 becomes 000007 and
        // sorts before 001999. The path keeps the plain number.
        row.title = QStringLiteral("آهنگ %1").arg(i, 6, 10, QLatin1Char('0'));
        rows.append(row);
    }
    return rows;
}

// Issues every write before the first is awaited, as writes that follow each other closely do.
void writeAtOnce(DownloadDb& db, const QList<QList<DeviceTracksCompanion>>& batches)
{
    // A QCoro task starts running when it is called, so all batches have been issued by the end of
    // the first loop. Awaiting inside that loop would let each write finish before the next began.
    std::vector<QCoro::Task<>> writes;
    for (const QList<DeviceTracksCompanion>& batch : batches)
        writes.push_back(db.upsertDeviceTracks(batch));
    // Awaiting the tasks also rethrows the exception of a write that failed.
    for (QCoro::Task<>& write : writes)
        await(std::move(write));
}

// Leaves everything except the status unset, and updateStatus() does not write unset fields.
DownloadStatusUpdate statusUpdate(DownloadStatus status)
{
    DownloadStatusUpdate update;
    update.status = status;
    return update;
}

} // namespace

// Each test and each data row works on a new database file with a clock that moves only when told
// to, so timestamps can be compared exactly.
class TestDownloadDb : public QObject {
    Q_OBJECT

private:
    // Declared before m_db, so that the folder is removed only after the database in it has been
    // closed.
    QTemporaryDir m_dir;
    // Raised by init() for every test and data row. Tests also build the names of their other
    // files from it, so these do not collide in the shared folder.
    int m_files = 0;
    QString m_path;
    std::shared_ptr<test::ManualClock> m_clock;
    std::unique_ptr<DownloadDb> m_db;

    DownloadDb& db() { return *m_db; }

    // Waits until every result the database has sent is in: a read of its own comes back after them.
    void settle() { await(m_db->totalBytes()); }

    // Queues the row first because updateStatus() changes existing rows and would return 0 for a
    // missing one.
    void addCompleted(qint64 postId, qint64 size, const QString& filePath = {})
    {
        await(db().upsert(queued(postId, 0)));
        DownloadStatusUpdate done = statusUpdate(DownloadStatus::completed);
        done.sizeBytes = size;
        done.filePath = filePath;
        done.markCompleted = true;
        await(db().updateStatus(postId, 0, done));
    }

private slots:
    void init()
    {
        // The subfolder, db1 for the first test, is not created here; the database has to make it
        // when it opens the file.
        m_path = m_dir.filePath(QStringLiteral("db%1/lirafon_downloads.sqlite").arg(++m_files));
        m_clock = std::make_shared<test::ManualClock>();
        m_db = std::make_unique<DownloadDb>(m_clock, m_path);
    }

    void cleanup() { m_db.reset(); }

    // Re-queueing keeps what the row learned earlier (file, size, times) and takes the folder given,
    // none included.
    void upsertKeepsAbsentColumns()
    {
        // The first folder in a new file gets id 1, which the row below refers to.
        await(db().createFolder(QStringLiteral("سفر")));
        DownloadsCompanion first = queued(10, 2, QStringLiteral("t1"));
        first.folderId = std::optional<qint64>(1);
        await(db().upsert(first));
        // A failed row with a file, a size and a completion time is an unusual mix, chosen to fill
        // the columns that queueing again must either keep or replace.
        DownloadStatusUpdate done = statusUpdate(DownloadStatus::failed);
        done.filePath = QStringLiteral("/x/a.mp3");
        done.sizeBytes = 900;
        done.error = QStringLiteral("خطا");
        done.markCompleted = true;
        // The result is the number of rows changed.
        QCOMPARE(await(db().updateStatus(10, 2, done)), 1);
        const DownloadRow before = *await(db().find(10, 2));

        // Moves the clock so that an upsert which stamped addedAt or completedAt anew would give
        // times two hours later than those in before.
        m_clock->advance(std::chrono::hours(2));
        DownloadsCompanion again = queued(10, 2, QStringLiteral("t2"));
        again.title = QStringLiteral("نام تازه");
        again.progress = 0.0;
        // An empty error is a given value and replaces the old text, whereas an absent one would
        // leave it standing.
        again.error = QString();
        // The field is an optional inside an optional: left unset it keeps the folder, while an
        // inner nullopt, as here, takes the row out of it.
        again.folderId = std::optional<qint64>();
        await(db().upsert(again));

        const DownloadRow after = *await(db().find(10, 2));
        QCOMPARE(after.title, QStringLiteral("نام تازه"));
        QCOMPARE(after.taskId, QStringLiteral("t2"));
        QCOMPARE(after.status, DownloadStatus::queued);
        QCOMPARE(after.error, QString());
        QCOMPARE(after.folderId, std::nullopt);
        QCOMPARE(after.filePath, QStringLiteral("/x/a.mp3"));
        QCOMPARE(after.sizeBytes, 900);
        QCOMPARE(after.addedAt, before.addedAt);
        QCOMPARE(after.completedAt, before.completedAt);
        // Only what the row record gives: the rest were its defaults.
        QCOMPARE(after.quality, QStringLiteral("low"));
    }

    void insertWithoutItsKeyIsRefused()
    {
        DownloadsCompanion row;
        // The track index, the other half of the key, is left out. The lookup of index 0 at the
        // end shows that no default was filled in for it.
        row.postId = 3;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, await(db().upsert(row)));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, await(db().upsertDeviceTrack(DeviceTracksCompanion{})));
        QCOMPARE(await(db().find(3, 0)), std::nullopt);
    }

    void updateStatusWritesOnlyWhatItIsGiven_data()
    {
        QTest::addColumn<bool>("markCompleted");
        QTest::newRow("progress and status") << false;
        QTest::newRow("with completion marked") << true;
    }

    void updateStatusWritesOnlyWhatItIsGiven()
    {
        QFETCH(bool, markCompleted);
        await(db().upsert(queued(4, 1)));
        // Gives the row a file, an error and a completion time first, so that the second update,
        // which names no file or error, would be caught if it cleared them.
        DownloadStatusUpdate earlier = statusUpdate(DownloadStatus::completed);
        earlier.filePath = QStringLiteral("/x/b.mp3");
        earlier.error = QStringLiteral("قبلی");
        earlier.markCompleted = true;
        await(db().updateStatus(4, 1, earlier));
        const DownloadRow before = *await(db().find(4, 1));

        m_clock->advance(std::chrono::minutes(5));
        DownloadStatusUpdate update = statusUpdate(DownloadStatus::running);
        update.progress = 0.25;
        update.markCompleted = markCompleted;
        QCOMPARE(await(db().updateStatus(4, 1, update)), 1);

        const DownloadRow after = *await(db().find(4, 1));
        QCOMPARE(after.status, DownloadStatus::running);
        QCOMPARE(after.progress, 0.25);
        QCOMPARE(after.error, QStringLiteral("قبلی"));
        QCOMPARE(after.filePath, QStringLiteral("/x/b.mp3"));
        // The mark alone moves the time: with it completedAt becomes the earlier time plus 300
        // seconds, the five minutes above, and without it the earlier time stays although the
        // status is now running.
        QCOMPARE(after.completedAt, markCompleted ? std::optional(before.completedAt->addSecs(300)) : before.completedAt);
        QCOMPARE(await(db().updateStatus(99, 0, update)), 0);
    }

    // A task that is no longer the row's, or a row that is gone, changes nothing.
    void updateOfAnotherTaskChangesNothing()
    {
        await(db().upsert(queued(5, 0, QStringLiteral("new-task"))));
        DownloadStatusUpdate stale = statusUpdate(DownloadStatus::failed);
        // ofTask is a condition and not a column to write: the update applies only while the row
        // still carries this task id.
        stale.ofTask = QStringLiteral("old-task");
        QCOMPARE(await(db().updateStatus(5, 0, stale)), 0);
        QCOMPARE(await(db().find(5, 0))->status, DownloadStatus::queued);
        DownloadStatusUpdate current = statusUpdate(DownloadStatus::running);
        current.ofTask = QStringLiteral("new-task");
        QCOMPARE(await(db().updateStatus(5, 0, current)), 1);
        QCOMPARE(await(db().find(5, 0))->status, DownloadStatus::running);
    }

    // A row that finishes leaves the stream of active downloads and joins that of completed ones;
    // progress of running rows never runs the completed stream again.
    void streamsFollowTheStatusesTouched()
    {
        // With row 1 completed and row 2 queued before anyone listens, the first results are
        // known: row 2 for active and row 1 for completed.
        addCompleted(1, 100);
        await(db().upsert(queued(2, 0)));
        StreamLog active(db().watchByStatus({DownloadStatus::queued, DownloadStatus::running, DownloadStatus::paused}));
        StreamLog completed(db().watchByStatus({DownloadStatus::completed}));
        StreamLog all(db().watchAll());
        // The first results must be in before the writes start, or the delivery counts below would
        // depend on timing.
        QTRY_COMPARE(active.values.size(), 1);
        QTRY_COMPARE(completed.values.size(), 1);
        QCOMPARE(postIds(active.values.last()), QList<qint64>{2});
        QCOMPARE(postIds(completed.values.last()), QList<qint64>{1});
        // The same query is one stream for every listener.
        QCOMPARE(db().watchByStatus({DownloadStatus::running, DownloadStatus::queued, DownloadStatus::paused}).get(),
                 db().watchByStatus({DownloadStatus::queued, DownloadStatus::running, DownloadStatus::paused}).get());

        for (int step = 1; step <= 20; ++step) {
            DownloadStatusUpdate progress = statusUpdate(DownloadStatus::running);
            progress.progress = step / 20.0;
            await(db().updateStatus(2, 0, progress));
        }
        // Results of quick writes may be merged, so the test waits for the last progress, 20 / 20
        // = 1.0, and does not count deliveries. value(0) yields a default row if the list is
        // empty.
        QTRY_COMPARE(active.values.last().value(0).progress, 1.0);
        // An unwanted run of the completed query could still be on its way, so the count is
        // compared only after everything sent has arrived.
        settle();
        QCOMPARE(completed.values.size(), 1);

        DownloadStatusUpdate done = statusUpdate(DownloadStatus::completed);
        done.markCompleted = true;
        await(db().updateStatus(2, 0, done));
        QTRY_VERIFY(active.values.last().isEmpty());
        QTRY_COMPARE(completed.values.size(), 2);
        const QList<qint64> finished = postIds(completed.values.last());
        // Compared as sets because the clock has not moved: both rows carry the same times, which
        // therefore cannot settle their order.
        QCOMPARE(QSet<qint64>(finished.cbegin(), finished.cend()), (QSet<qint64>{1, 2}));
        QTRY_COMPARE(all.values.last().size(), 2);

        // Folders and device files are other tables.
        const int completedBefore = int(completed.values.size());
        await(db().createFolder(QStringLiteral("دیگر")));
        DeviceTracksCompanion device;
        device.path = QStringLiteral("/m/a.mp3");
        await(db().upsertDeviceTrack(device));
        settle();
        QCOMPARE(completed.values.size(), completedBefore);
        QCOMPARE(active.failures + completed.failures + all.failures, 0);
    }

    // Newest first; a later listener gets the latest result at once.
    void allRowsNewestFirst()
    {
        const QString path = m_path;
        for (qint64 post = 1; post <= 3; ++post) {
            await(db().upsert(queued(post, 0)));
            // The clock stands still, so the upserts alone would give equal times. Written by
            // hand, post 1 gets 1700000010 and post 3 gets 1700000030, which makes post 3 the
            // newest.
            DatabaseFile(path).execute("UPDATE downloads SET added_at = " + QByteArray::number(1700000000 + post * 10)
                                       + " WHERE post_id = " + QByteArray::number(post));
        }
        // Asked for after the direct writes, since these go past DownloadDb and would not make a
        // stream that is already running query again.
        const auto stream = db().watchAll();
        QTRY_VERIFY(stream->hasValue());
        // The stored result is delivered within listen(), so the count of 1 is compared without
        // waiting.
        StreamLog late(stream);
        QCOMPARE(late.values.size(), 1);
        QCOMPARE(postIds(late.values.first()), (QList<qint64>{3, 2, 1}));
    }

    void removeClearAndFolderOfARow()
    {
        await(db().upsert(queued(1, 0)));
        await(db().upsert(queued(2, 0)));
        const qint64 folder = await(db().createFolder(QStringLiteral("میکس")));
        // These operations return the number of rows they changed: 1 for a row that exists, and 0
        // for post 9 or for a second removal. clear() returns 1 at the end because just row 2 is
        // left by then.
        QCOMPARE(await(db().setFolder(1, 0, folder)), 1);
        QCOMPARE(postIds(await(db().rowsInFolder(folder))), QList<qint64>{1});
        QCOMPARE(await(db().setFolder(1, 0, std::nullopt)), 1);
        QVERIFY(await(db().rowsInFolder(folder)).isEmpty());
        QCOMPARE(await(db().setFolder(9, 0, folder)), 0);
        QCOMPARE(await(db().remove(1, 0)), 1);
        QCOMPARE(await(db().remove(1, 0)), 0);
        QCOMPARE(await(db().clear()), 1);
        QVERIFY(await(db().watchAll()->first()).isEmpty());
    }

    void totalBytesCountsOnlyCompletedRows()
    {
        // SQL's SUM over no rows is NULL, but the operation has to answer 0.
        QCOMPARE(await(db().totalBytes()), 0);
        await(db().upsert(queued(1, 0)));
        // The failed and running rows carry sizes of 500 and 7000, so a total that ignored the
        // status would be 7500 here and not 0.
        DownloadStatusUpdate failed = statusUpdate(DownloadStatus::failed);
        failed.sizeBytes = 500;
        await(db().updateStatus(1, 0, failed));
        await(db().upsert(queued(2, 0)));
        DownloadStatusUpdate running = statusUpdate(DownloadStatus::running);
        running.sizeBytes = 7000;
        await(db().updateStatus(2, 0, running));
        QCOMPARE(await(db().totalBytes()), 0);
        addCompleted(3, 1073741824);
        addCompleted(4, 5);
        // 1073741824 + 5: the two completed rows, exact to the byte.
        QCOMPARE(await(db().totalBytes()), 1073741829);
        QCOMPARE(postIds(await(db().byStatus(DownloadStatus::failed))), QList<qint64>{1});
    }

    // The rows leave the folder and the folder goes, or, when anything fails, neither.
    void deleteFolderIsAllOrNothing()
    {
        const qint64 folder = await(db().createFolder(QStringLiteral("سفر")));
        for (qint64 post = 1; post <= 3; ++post) {
            DownloadsCompanion row = queued(post, 0);
            row.folderId = std::optional<qint64>(folder);
            await(db().upsert(row));
        }
        StreamLog downloads(db().watchAll());
        StreamLog folders(db().watchFolders());
        // Both streams need their first result before the trigger goes in, so that what arrives
        // later comes from the deletion.
        QTRY_COMPARE(downloads.values.size(), 1);
        QTRY_COMPARE(folders.values.size(), 1);

        {
            // The trigger makes the folder's own DELETE fail, which DownloadDb reports as
            // SqliteError. The connection is closed at the end of the block, before the database
            // under test writes.
            DatabaseFile file(m_path);
            file.execute("CREATE TRIGGER keep_folders BEFORE DELETE ON download_folders BEGIN SELECT RAISE(ABORT, 'kept'); END");
        }
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(db().deleteFolder(folder)));
        // Taking the rows out of the folder must have been undone together with the refused
        // deletion, so all three are still in it.
        QCOMPARE(await(db().rowsInFolder(folder)).size(), 3);
        QCOMPARE(await(db().watchFolders()->first()).size(), 1);

        DatabaseFile(m_path).execute("DROP TRIGGER keep_folders");
        await(db().deleteFolder(folder));
        QVERIFY(await(db().rowsInFolder(folder)).isEmpty());
        QVERIFY(await(db().watchFolders()->first()).isEmpty());
        QTRY_VERIFY(folders.values.last().isEmpty());
        // The deletion touches two tables, so the download stream has to run again as well; its
        // three rows remain, now without a folder.
        QTRY_VERIFY(std::ranges::all_of(downloads.values.last(), [](const DownloadRow& row) { return !row.folderId; }));
        QCOMPARE(downloads.values.last().size(), 3);
    }

    void foldersByNameWithTheirOwnIds()
    {
        const qint64 b = await(db().createFolder(QStringLiteral("b")));
        const qint64 first = await(db().createFolder(QStringLiteral("A")));
        // Names need not be unique: a second "A" is a folder of its own, so callers must tell
        // folders apart by id.
        const qint64 second = await(db().createFolder(QStringLiteral("A")));
        QVERIFY(first != second);
        QCOMPARE(await(db().renameFolder(b, QStringLiteral("B"))), 1);
        QCOMPARE(await(db().renameFolder(999, QStringLiteral("x"))), 0);
        const QList<DownloadFolderRow> folders = await(db().watchFolders()->first());
        QStringList names;
        for (const DownloadFolderRow& folder : folders)
            names.append(folder.name);
        QCOMPARE(names, (QStringList{"A", "A", "B"}));
    }

    void deviceTracks()
    {
        StreamLog tracks(db().watchDeviceTracks());
        // Waits for the first, empty result, so that the later ones come from the writes below.
        QTRY_COMPARE(tracks.values.size(), 1);
        DeviceTracksCompanion row;
        row.path = QStringLiteral("/music/z.flac");
        row.title = QStringLiteral("زمستان");
        row.artwork = std::optional(QByteArray("picture"));
        row.modifiedAt = std::optional(QDateTime::fromSecsSinceEpoch(1700000000));
        await(db().upsertDeviceTrack(row));
        DeviceTracksCompanion other;
        other.path = QStringLiteral("/music/a.mp3");
        other.title = QStringLiteral("Apple");
        other.isVideo = true;
        // An inner nullopt: the modification time is given as unknown, which indexedPaths() must
        // later report as a path without a time.
        other.modifiedAt = std::optional<QDateTime>();
        await(db().upsertDeviceTrack(other));
        // A time that the test clock did not give, written to both rows past DownloadDb, so that a
        // second upsert which stamped the row anew would show.
        DatabaseFile(m_path).execute("UPDATE device_tracks SET indexed_at = 1600000000");

        // Indexing a path again keeps when it was first indexed.
        row.title = QStringLiteral("زمستان ۲");
        await(db().upsertDeviceTrack(row));
        // "Apple" sorts before the Persian title, which puts the changed row at index 1. value()
        // returns a default row while the list is shorter, so polling cannot run past its end.
        QTRY_COMPARE(tracks.values.last().value(1).title, QStringLiteral("زمستان ۲"));
        const QList<DeviceTrackRow> listed = tracks.values.last();
        QCOMPARE(listed[0].title, QStringLiteral("Apple"));
        QCOMPARE(listed[1].title, QStringLiteral("زمستان ۲"));
        QCOMPARE(listed[1].indexedAt, QDateTime::fromSecsSinceEpoch(1600000000));
        QVERIFY(listed[0].isVideo);
        // The list carries no pictures; one is read a path at a time.
        QCOMPARE(listed[1].artwork, std::nullopt);
        QCOMPARE(await(db().deviceArtwork(QStringLiteral("/music/z.flac"))), std::optional(QByteArray("picture")));
        // A file without a picture and an unknown path give the same answer, nullopt.
        QCOMPARE(await(db().deviceArtwork(QStringLiteral("/music/a.mp3"))), std::nullopt);
        QCOMPARE(await(db().deviceArtwork(QStringLiteral("/none"))), std::nullopt);
        QCOMPARE(await(db().allDeviceTracks()).size(), 2);

        const auto indexed = await(db().indexedPaths());
        QCOMPARE(indexed.size(), 2);
        QCOMPARE(indexed.value(QStringLiteral("/music/z.flac")), std::optional(QDateTime::fromSecsSinceEpoch(1700000000)));
        // value() returns nullopt both for a missing path and for one without a time, so
        // contains() is needed to tell them apart.
        QVERIFY(indexed.contains(QStringLiteral("/music/a.mp3")));
        QCOMPARE(indexed.value(QStringLiteral("/music/a.mp3")), std::nullopt);
    }

    // An empty batch issues no statement: here any statement would fail, as the file cannot open.
    void removingNoDeviceTracksIssuesNothing()
    {
        // An ordinary file stands where the database's folder would have to be, so that opening
        // the database fails.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker-%1").arg(m_files));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Constructing the object does not open the file; the failure appears with the first
        // statement.
        DownloadDb unopenable(m_clock, blocker + QStringLiteral("/lirafon_downloads.sqlite"));
        await(unopenable.removeDeviceTracks({}));
        // The counter-check: one path does issue a statement and fails, which shows that the empty
        // call before it issued none.
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(unopenable.removeDeviceTracks({QStringLiteral("/a")})));
    }

    // More paths than one statement may bind.
    void removingManyDeviceTracks()
    {
        // This read makes the database open its file and create the tables, which the direct
        // inserts below need.
        await(db().totalBytes());
        QStringList paths;
        {
            DatabaseFile file(m_path);
            // One transaction for all the inserts, because committing 40010 times would be very
            // slow.
            file.connection().transaction([&] {
                for (int i = 0; i < 40010; ++i) {
                    const QString path = QStringLiteral("/music/%1.mp3").arg(i);
                    file.connection().prepare("INSERT INTO device_tracks (path) VALUES (?1)").bind(1, path).run();
                    // Paths 40000 to 40009 are inserted but not listed for removal, so these ten
                    // must survive.
                    if (i < 40000)
                        paths.append(path);
                }
            });
        }
        StreamLog tracks(db().watchDeviceTracks());
        QTRY_COMPARE(tracks.values.size(), 1);
        QCOMPARE(tracks.values.last().size(), 40010);
        await(db().removeDeviceTracks(paths));
        // However many statements the removal takes, it must arrive as one delivery: the second
        // result already has ten rows and no half-finished list comes before it.
        QTRY_COMPARE(tracks.values.size(), 2);
        QCOMPARE(tracks.values.last().size(), 10);
        QCOMPARE(DatabaseFile(m_path).count("device_tracks"), 10);
    }

    // Writes that follow each other run the query again once, after the last of them, and a
    // lone write later is still seen.
    void aBurstOfWritesEndsInOneRunOfTheQuery()
    {
        StreamLog tracks(db().watchDeviceTracks());
        QTRY_COMPARE(tracks.values.size(), 1);
        QList<QList<DeviceTracksCompanion>> batches;
        // Forty batches of fifty cover files 0 to 1999 without overlap.
        for (int batch = 0; batch < 40; ++batch)
            batches.append(deviceFiles(batch * 50, 50));
        writeAtOnce(db(), batches);
        settle();
        // The first, empty result plus a single run for all forty writes.
        QCOMPARE(tracks.values.size(), 2);
        const QList<DeviceTrackRow> last = tracks.values.last();
        QCOMPARE(last.size(), 2000);
        // Sorted by the padded titles, 0 comes first and 1999 last; by path, 999 would come after
        // 1999.
        QCOMPARE(last.first().path, QStringLiteral("/music/0.mp3"));
        QCOMPARE(last.last().path, QStringLiteral("/music/1999.mp3"));

        // Merging a burst must not leave the stream deaf to later writes: one more file has to
        // bring a third result with 2001 rows.
        await(db().upsertDeviceTracks(deviceFiles(2000, 1)));
        QTRY_COMPARE(tracks.values.size(), 3);
        QCOMPARE(tracks.values.last().size(), 2001);
        QCOMPARE(tracks.failures, 0);
    }

    // A query under way when writes are issued stops and runs behind them: its first result already
    // holds what they wrote, whichever table each touched.
    void aRunningQueryGivesWayToWrites()
    {
        // Opens the file and creates its tables before the second connection inserts into them.
        await(db().totalBytes());
        {
            DatabaseFile file(m_path);
            file.connection().transaction([&] {
                SqliteConnection& connection = file.connection();
                // So many rows keep the first query busy long enough for the writes to be issued
                // while it is under way.
                for (int i = 0; i < 60000; ++i)
                    connection.prepare("INSERT INTO device_tracks (path, title) VALUES (?1, ?1)")
                        .bind(1, QStringLiteral("/old/%1").arg(i))
                        .run();
            });
        }
        // Listening starts the query, and nothing is awaited until all the writes have been
        // issued, so they meet it while it runs.
        StreamLog tracks(db().watchDeviceTracks());
        // Writes to the folder table, which the running query does not read; the query has to give
        // way to this write too. The first folder in a new file has id 1.
        QCoro::Task<qint64> folder = db().createFolder(QStringLiteral("سفر"));
        writeAtOnce(db(), {deviceFiles(0, 10), deviceFiles(10, 10)});
        QCOMPARE(await(std::move(folder)), 1);
        settle();
        // The interrupted run delivers nothing, neither a partial list nor a failure, so the log
        // holds a single result: 60000 old rows and twice ten new ones.
        QCOMPARE(tracks.values.size(), 1);
        QCOMPARE(tracks.values.last().size(), 60020);
        QCOMPARE(tracks.failures, 0);
    }

    void offlineTrackOnlyForAFinishedFile_data()
    {
        QTest::addColumn<DownloadStatus>("status");
        QTest::addColumn<QString>("file");   // "present", "empty" path, or "deleted"
        QTest::addColumn<bool>("found");
        // The rows with an unfinished status have their file on disk, so the status alone has to
        // rule them out.
        QTest::newRow("queued") << DownloadStatus::queued << "present" << false;
        QTest::newRow("running") << DownloadStatus::running << "present" << false;
        QTest::newRow("paused") << DownloadStatus::paused << "present" << false;
        QTest::newRow("failed") << DownloadStatus::failed << "present" << false;
        QTest::newRow("completed") << DownloadStatus::completed << "present" << true;
        QTest::newRow("completed, empty path") << DownloadStatus::completed << "empty" << false;
        QTest::newRow("completed, file deleted") << DownloadStatus::completed << "deleted" << false;
    }

    void offlineTrackOnlyForAFinishedFile()
    {
        QFETCH(DownloadStatus, status);
        QFETCH(QString, file);
        QFETCH(bool, found);
        const QString path = m_dir.filePath(QStringLiteral("song-%1.flac").arg(m_files));
        // The lookup checks the disk as well as the row, so a real file is needed; the "deleted"
        // case removes it again before the row is written.
        QFile audio(path);
        QVERIFY(audio.open(QIODevice::WriteOnly));
        audio.write("fLaC");
        audio.close();
        if (file == u"deleted")
            QVERIFY(QFile::remove(path));

        DownloadsCompanion row = queued(30, 1);
        row.singer = QStringLiteral("خواننده");
        row.cover = QStringLiteral("https://x/c.jpg");
        row.quality = QStringLiteral("high");
        await(db().upsert(row));
        DownloadStatusUpdate update = statusUpdate(status);
        // An empty path is written as a given value and not left unset, so the row is completed
        // but has no file to play.
        update.filePath = file == u"empty" ? QString() : path;
        await(db().updateStatus(30, 1, update));

        const std::optional<OfflineTrack> track = await(db().offlineTrack(30, 1));
        QCOMPARE(track.has_value(), found);
        if (found)
            QCOMPARE(*track, (OfflineTrack{path, QStringLiteral("آهنگ 30"), QStringLiteral("خواننده"),
                                           QStringLiteral("https://x/c.jpg"), QStringLiteral("high")}));
        // The same post with another track index finds nothing, since both numbers make up the
        // key.
        QCOMPARE(await(db().offlineTrack(30, 2)), std::nullopt);
    }
};

LIRAFON_TEST_MAIN(TestDownloadDb)
#include "tst_download_db.moc"
