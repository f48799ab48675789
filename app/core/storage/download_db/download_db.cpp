/*
 * Stores downloads, their folders and the computer's music files in one SQLite file and tells
 * watchers when their rows may have changed. A read posts a job to the worker and awaits its rows.
 * A write goes through write(), whose job returns a value and a TableChange; announce() then
 * invalidates the streams whose trigger matches that change. Jobs work on the connection and on
 * captured copies, while the stream table is used outside them. A writing job must therefore
 * record what it touched, or the streams keep showing old rows.
 */
#include "download_db.h"

#include "download_db_unreadable.h"
#include "download_schema.h"
#include "table_io.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace lirafon {

using namespace table_io;

namespace {

constexpr char kFindDownload[] = "SELECT * FROM downloads WHERE post_id = ?1 AND track_index = ?2";
// Begins with a space because it is appended directly to a table name or a closing bracket.
constexpr char kDownloadsByAddedAt[] = " ORDER BY added_at DESC";

// Opens the file for writing only once an existing one has passed requireOurs on a read
// connection. The order matters: upgrade may change the file, so a foreign database has to be
// turned away before it.
std::unique_ptr<SqliteConnection> openOurs(const QString& path)
{
    const QFileInfo file(path);
    // A directory at this path exists but is no file, and is refused here before SQLite is asked
    // to open it.
    if (file.exists() && !file.isFile())
        throw SqliteError(14 /* SQLITE_CANTOPEN */, QStringLiteral("not a file"));
    // Looked into before anything is written: a file that is not ours, or not readable, stays as
    // it is.
    if (file.exists())
        download_schema::requireOurs(*SqliteConnection::openToRead(path));
    else
        QDir().mkpath(file.absolutePath());
    // The connection used for looking was a temporary that ended with its statement, so it is gone
    // before this one opens.
    auto connection = SqliteConnection::open(path);
    download_schema::upgrade(*connection);
    return connection;
}

// Picks the given path or the default one and opens it. A SqliteError from the opening is wrapped
// together with the absolute path in the system's own notation, which unreadablePlace later hands
// out.
std::unique_ptr<SqliteConnection> openDatabase(const std::optional<QString>& filePath)
{
    const std::optional<QString> path = filePath ? filePath : DownloadDb::defaultFilePath();
    if (!path)
        throw SqliteError(14 /* SQLITE_CANTOPEN */, QStringLiteral("the Documents folder cannot be found"));
    try {
        return openOurs(*path);
    } catch (const SqliteError& error) {
        throw DownloadDbUnreadable(QDir::toNativeSeparators(QFileInfo(*path).absoluteFilePath()), error);
    }
}

// The status stored in a row, as a change notes it: an unreadable one may be any.
void noteStatus(TableChange& change, const QString& stored)
{
    // Set for each row seen, even one whose status cannot be read, because the row itself is about
    // to change or has just been written.
    change.downloads = true;
    if (const std::optional<DownloadStatus> status = downloadStatusNamed(stored))
        change.statuses.insert(*status);
    else
        change.anyStatus = true;
}

// The statuses of the rows a condition selects, noted before they change.
void noteStatusesWhere(SqliteConnection& connection, TableChange& change, const QByteArray& condition,
                       const std::function<void(SqliteStatement&)>& bind)
{
    // The condition is glued to the table name, so it starts with a space; an empty one selects
    // the whole table. DISTINCT yields one row per stored status however many downloads share it.
    // When nothing matches, the change stays as it was.
    SqliteStatement& statement = connection.prepare("SELECT DISTINCT status FROM downloads" + condition);
    bind(statement);
    statement.forEach([&change](const SqliteRow& row) { noteStatus(change, row.text("status")); });
}

// Numbered marks for an IN list: a count of 3 gives "?1, ?2, ?3", and 0 gives an empty text.
QByteArray placeholders(qsizetype count)
{
    QByteArrayList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append('?' + QByteArray::number(i + 1));
    return marks.join(", ");
}

} // namespace

// The lambda only keeps the path; the default location is looked up when the worker opens the
// database, not here.
DownloadDb::DownloadDb(std::shared_ptr<Clock> clock, std::optional<QString> filePath)
    : m_clock(std::move(clock)), m_worker(std::make_shared<SqliteWorker>([filePath] { return openDatabase(filePath); }))
{
}

DownloadDb::~DownloadDb() = default;

std::optional<QString> DownloadDb::defaultFilePath()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt returns an empty text when it can determine no such location; without this test the
    // result would be a path in the root folder.
    if (documents.isEmpty())
        return std::nullopt;
    return documents + u'/' + QLatin1String(kFileName);
}

// Numbers the write on the calling side, runs the job on the worker, then announces its change in
// this object's thread before the caller gets the value. If the job throws, the continuation is
// skipped: no stream is woken and the exception reaches whoever awaits the future.
template<class Job>
QFuture<qint64> DownloadDb::write(Job job)
{
    const qint64 number = m_writes->issue();
    // The queue is captured as a shared pointer, so the job can still use it if this object has
    // gone by the time it runs.
    return m_worker
        ->post([writes = m_writes, job = std::move(job)](SqliteConnection& connection) mutable {
            // Marked before the job runs, so a write that fails is counted as started too.
            writes->started();
            return job(connection);
        })
        .then(this, [this, number](const Written& written) {
            announce(number, written.change);
            return written.value;
        });
}

// Returns the live stream for a key or makes one, so watchers of the same key share a stream and
// its query. The table holds weak pointers: a stream lives only as long as someone outside keeps
// it.
template<class T>
std::shared_ptr<ChangeStream<T>> DownloadDb::stream(const QString& key, StreamTrigger trigger,
                                                    typename ChangeStream<T>::Query query)
{
    // An unknown key gives an empty weak pointer and a dropped stream an expired one; both lock to
    // null and lead to a new stream. The cast is unchecked, so a key must stand for one row type
    // only.
    if (const auto existing = m_streams.value(key).lock())
        return std::static_pointer_cast<ChangeStream<T>>(existing);
    auto made = std::make_shared<ChangeStream<T>>(m_worker, m_writes, std::move(trigger), std::move(query));
    m_streams.insert(key, made);
    return made;
}

// Invalidates the streams that the change concerns and, on the way, removes entries whose stream
// has gone. The write's number goes along so that the stream can tell which write made its rows
// stale.
void DownloadDb::announce(qint64 write, const TableChange& change)
{
    if (change.isEmpty())
        return;
    for (auto it = m_streams.begin(); it != m_streams.end();) {
        const auto stream = it->lock();
        if (!stream) {
            // erase already returns the next entry; advancing as well would skip one.
            it = m_streams.erase(it);
            continue;
        }
        if (stream->trigger().firedBy(change))
            stream->invalidate(write);
        ++it;
    }
}

// An empty result means that no row has this key; a failing statement throws out of the await
// instead.
QCoro::Task<std::optional<DownloadRow>> DownloadDb::find(qint64 postId, qint64 trackIndex)
{
    const auto found = m_worker->post([postId, trackIndex](SqliteConnection& connection) -> std::optional<DownloadRow> {
        return connection.prepare(kFindDownload).bind(1, postId).bind(2, trackIndex).first(readRecord<DownloadRow>);
    });
    co_return co_await found;
}

// Inserts the download or updates the present columns of the row with the same key. The required
// columns are checked first, since the next lines dereference both key slots.
QCoro::Task<> DownloadDb::upsert(DownloadsCompanion row)
{
    requireColumns<DownloadsCompanion>(presentColumns(row));
    const qint64 postId = *row.postId;
    const qint64 trackIndex = *row.trackIndex;
    const QFuture<qint64> done = write([row, postId, trackIndex](SqliteConnection& connection) {
        const PresentColumns present = presentColumns(row);
        Written written;
        const auto bindKey = [postId, trackIndex](SqliteStatement& statement) { statement.bind(1, postId).bind(2, trackIndex); };
        const QByteArray condition = " WHERE post_id = ?1 AND track_index = ?2";
        // Noted before and after the write, because the row may move between statuses: one that
        // becomes completed must leave one filtered stream and enter another. A new row adds
        // nothing here, and the second pass reads back its stored status, including a default when
        // the slot was absent.
        noteStatusesWhere(connection, written.change, condition, bindKey);
        table_io::upsert<DownloadsCompanion>(connection, present);
        noteStatusesWhere(connection, written.change, condition, bindKey);
        return written;
    });
    co_await done;
}

// Builds an UPDATE from the given fields only. With status and progress it reads "SET status = ?1,
// progress = ?2 WHERE post_id = ?3 AND track_index = ?4"; ofTask adds "AND task_id = ?5". The
// result is 0 when no row has the key or its task is another one.
QCoro::Task<int> DownloadDb::updateStatus(qint64 postId, qint64 trackIndex, DownloadStatusUpdate update)
{
    QByteArrayList assignments;
    std::vector<std::function<void(SqliteStatement&, int)>> binders;
    // Adds one assignment and its binder together, so binder i belongs to parameter i + 1. The
    // value is copied into the binder, which runs later on the worker. Column names go into the
    // SQL as text and must stay literals; values are bound.
    const auto assign = [&](const char* column, const auto& value) {
        if (!value)
            return;
        assignments.append(QByteArray(column) + " = ?" + QByteArray::number(assignments.size() + 1));
        binders.push_back([value = *value](SqliteStatement& statement, int at) { bindValue(statement, at, value); });
    };
    assign("status", update.status);
    assign("progress", update.progress);
    assign("file_path", update.filePath);
    assign("size_bytes", update.sizeBytes);
    assign("error", update.error);
    // Wrapped in an optional because assign tests and dereferences its argument. The clock is read
    // while the statement is being built, not when the worker reaches it.
    if (update.markCompleted)
        assign("completed_at", std::optional<QDateTime>(m_clock->now()));
    // With nothing to set, the SQL would have an empty SET list, so no write is issued.
    if (assignments.isEmpty())
        co_return 0;

    // The condition's parameters follow those of the assignments: two assignments make this 3.
    const qsizetype first = assignments.size() + 1;
    QByteArray condition = " WHERE post_id = ?" + QByteArray::number(first) + " AND track_index = ?" + QByteArray::number(first + 1);
    if (update.ofTask)
        condition += " AND task_id = ?" + QByteArray::number(first + 2);
    const QByteArray sql = "UPDATE downloads SET " + assignments.join(", ") + condition;
    const std::optional<QString> ofTask = update.ofTask;
    const std::optional<DownloadStatus> newStatus = update.status;
    const QFuture<qint64> done = write([=](SqliteConnection& connection) {
        const auto bindCondition = [&](SqliteStatement& statement) {
            statement.bind(int(first), postId).bind(int(first + 1), trackIndex);
            if (ofTask)
                statement.bind(int(first + 2), *ofTask);
        };
        Written written;
        // The SELECT uses the same high numbers as the UPDATE. SQLite goes by the written number,
        // so one binder serves both statements, and the lower parameters simply go unused here.
        noteStatusesWhere(connection, written.change, condition, bindCondition);
        SqliteStatement& statement = connection.prepare(sql);
        for (size_t i = 0; i < binders.size(); ++i)
            binders[i](statement, int(i + 1));
        bindCondition(statement);
        statement.run();
        written.value = connection.changes();
        // SQLite counts matched rows, even those whose values stay the same, so 0 means that no
        // row met the condition and no stream needs waking. Otherwise the new status joins the old
        // one, so that streams of either run again.
        if (written.value == 0)
            written.change = {};
        else if (newStatus)
            written.change.statuses.insert(*newStatus);
        return written;
    });
    const qint64 changed = co_await done;
    co_return int(changed);
}

// Deletes the row and returns 1, or 0 when it does not exist or, with ofTask, now belongs to
// another task.
QCoro::Task<int> DownloadDb::remove(qint64 postId, qint64 trackIndex, std::optional<QString> ofTask)
{
    const QByteArray condition = ofTask ? QByteArray(" WHERE post_id = ?1 AND track_index = ?2 AND task_id = ?3")
                                        : QByteArray(" WHERE post_id = ?1 AND track_index = ?2");
    const QFuture<qint64> done = write([postId, trackIndex, ofTask, condition](SqliteConnection& connection) {
        Written written;
        const auto bindCondition = [&](SqliteStatement& statement) {
            statement.bind(1, postId).bind(2, trackIndex);
            if (ofTask)
                statement.bind(3, *ofTask);
        };
        // Has to come before the DELETE: afterwards there is no row left to tell which statuses
        // lost one.
        noteStatusesWhere(connection, written.change, condition, bindCondition);
        SqliteStatement& statement = connection.prepare("DELETE FROM downloads" + condition);
        bindCondition(statement);
        statement.run();
        written.value = connection.changes();
        return written;
    });
    const qint64 removed = co_await done;
    co_return int(removed);
}

QCoro::Task<int> DownloadDb::clear()
{
    const QFuture<qint64> done = write([](SqliteConnection& connection) {
        Written written;
        // The empty condition covers the whole table and has no parameters, hence the binder that
        // does nothing.
        noteStatusesWhere(connection, written.change, {}, [](SqliteStatement&) {});
        connection.prepare("DELETE FROM downloads").run();
        written.value = connection.changes();
        return written;
    });
    const qint64 removed = co_await done;
    co_return int(removed);
}

// Moves the download to a folder, or out of any folder when folderId is empty, which binds NULL.
QCoro::Task<int> DownloadDb::setFolder(qint64 postId, qint64 trackIndex, std::optional<qint64> folderId)
{
    const QFuture<qint64> done = write([postId, trackIndex, folderId](SqliteConnection& connection) {
        Written written;
        const auto bindKey = [postId, trackIndex](SqliteStatement& statement) { statement.bind(1, postId).bind(2, trackIndex); };
        // One pass is enough, since the status stays the same. It is still needed: the watched
        // rows carry folder_id, so their streams must run again.
        noteStatusesWhere(connection, written.change, " WHERE post_id = ?1 AND track_index = ?2", bindKey);
        SqliteStatement& statement =
            connection.prepare("UPDATE downloads SET folder_id = ?3 WHERE post_id = ?1 AND track_index = ?2");
        bindKey(statement);
        bindValue(statement, 3, folderId);
        statement.run();
        written.value = connection.changes();
        return written;
    });
    const qint64 changed = co_await done;
    co_return int(changed);
}

QCoro::Task<QList<DownloadRow>> DownloadDb::byStatus(DownloadStatus status)
{
    const auto rows = m_worker->post([status](SqliteConnection& connection) {
        return readAll<DownloadRow>(connection.prepare("SELECT * FROM downloads WHERE status = ?1").bind(1, downloadStatusName(status)));
    });
    co_return co_await rows;
}

// NULL equals nothing in SQL, so downloads outside any folder cannot be fetched through this
// query.
QCoro::Task<QList<DownloadRow>> DownloadDb::rowsInFolder(qint64 folderId)
{
    const auto rows = m_worker->post([folderId](SqliteConnection& connection) {
        return readAll<DownloadRow>(connection.prepare("SELECT * FROM downloads WHERE folder_id = ?1").bind(1, folderId));
    });
    co_return co_await rows;
}

// SUM over no rows is NULL, which COALESCE turns into 0. The aggregate yields exactly one row, so
// value_or mainly unwraps the optional. The status is spelled out in the SQL and must stay equal
// to the stored name of DownloadStatus::completed.
QCoro::Task<qint64> DownloadDb::totalBytes()
{
    const auto total = m_worker->post([](SqliteConnection& connection) {
        return connection.prepare("SELECT COALESCE(SUM(size_bytes), 0) AS total FROM downloads WHERE status = 'completed'")
            .first([](const SqliteRow& row) { return row.integer("total"); })
            .value_or(0);
    });
    co_return co_await total;
}

// Gives no set of statuses to the trigger, unlike watchByStatus, because the query reads rows of
// every status.
std::shared_ptr<ChangeStream<QList<DownloadRow>>> DownloadDb::watchAll()
{
    return stream<QList<DownloadRow>>(QStringLiteral("downloads"), {StreamTrigger::Table::downloads, std::nullopt},
                                      [](SqliteConnection& connection) {
                                          return readAll<DownloadRow>(
                                              connection.prepare(QByteArray("SELECT * FROM downloads") + kDownloadsByAddedAt));
                                      });
}

// Sorting and removing duplicates gives equal sets the same key: the lists {a, b} and {b, a, b}
// share one stream. An empty list gets the key "downloads:", apart from watchAll's "downloads",
// and its "IN ()", which SQLite accepts, selects no rows.
std::shared_ptr<ChangeStream<QList<DownloadRow>>> DownloadDb::watchByStatus(const QList<DownloadStatus>& statuses)
{
    QList<DownloadStatus> sorted(statuses);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QStringList names;
    for (const DownloadStatus status : std::as_const(sorted))
        names.append(downloadStatusName(status));
    const QByteArray sql = "SELECT * FROM downloads WHERE status IN (" + placeholders(names.size()) + ")" + kDownloadsByAddedAt;
    return stream<QList<DownloadRow>>(QStringLiteral("downloads:") + names.join(u','),
                                      {StreamTrigger::Table::downloads, QSet<DownloadStatus>(sorted.cbegin(), sorted.cend())},
                                      [sql, names](SqliteConnection& connection) {
                                          // The stream runs this query again after matching
                                          // writes, so the SQL and the names are held by value and
                                          // bound anew on each run.
                                          SqliteStatement& statement = connection.prepare(sql);
                                          for (qsizetype i = 0; i < names.size(); ++i)
                                              statement.bind(int(i + 1), names[i]);
                                          return readAll<DownloadRow>(statement);
                                      });
}

std::shared_ptr<ChangeStream<QList<DownloadFolderRow>>> DownloadDb::watchFolders()
{
    return stream<QList<DownloadFolderRow>>(QStringLiteral("folders"), {StreamTrigger::Table::folders, std::nullopt},
                                            [](SqliteConnection& connection) {
                                                return readAll<DownloadFolderRow>(
                                                    connection.prepare("SELECT * FROM download_folders ORDER BY name ASC"));
                                            });
}

// Sets only the name, so the engine supplies the id. It is read back within the same job, where no
// other insert on this connection can come between.
QCoro::Task<qint64> DownloadDb::createFolder(QString name)
{
    const QFuture<qint64> done = write([name](SqliteConnection& connection) {
        DownloadFoldersCompanion folder;
        folder.name = name;
        Written written;
        table_io::upsert<DownloadFoldersCompanion>(connection, presentColumns(folder));
        written.value = connection.lastInsertRowId();
        written.change.folders = true;
        return written;
    });
    const qint64 id = co_await done;
    co_return id;
}

// An unknown id changes no row, returns 0 and leaves the folder stream asleep.
QCoro::Task<int> DownloadDb::renameFolder(qint64 id, QString name)
{
    const QFuture<qint64> done = write([id, name](SqliteConnection& connection) {
        connection.prepare("UPDATE download_folders SET name = ?2 WHERE id = ?1").bind(1, id).bind(2, name).run();
        Written written;
        written.value = connection.changes();
        written.change.folders = written.value > 0;
        return written;
    });
    const qint64 changed = co_await done;
    co_return int(changed);
}

// Clears folder_id in the folder's downloads before deleting the folder, in one transaction, so no
// download is left pointing at a folder that is gone. Watchers of those downloads are woken as
// well as those of the folders.
QCoro::Task<> DownloadDb::deleteFolder(qint64 id)
{
    const QFuture<qint64> done = write([id](SqliteConnection& connection) {
        Written written;
        connection.transaction([&] {
            noteStatusesWhere(connection, written.change, " WHERE folder_id = ?1",
                              [id](SqliteStatement& statement) { statement.bind(1, id); });
            connection.prepare("UPDATE downloads SET folder_id = NULL WHERE folder_id = ?1").bind(1, id).run();
            connection.prepare("DELETE FROM download_folders WHERE id = ?1").bind(1, id).run();
            // changes() reports the latest statement, so this must directly follow the DELETE;
            // after the UPDATE it would count downloads.
            written.change.folders = connection.changes() > 0;
        });
        return written;
    });
    co_await done;
}

// Names its columns instead of using * so that the artwork bytes are not read each time the list
// is refreshed.
std::shared_ptr<ChangeStream<QList<DeviceTrackRow>>> DownloadDb::watchDeviceTracks()
{
    return stream<QList<DeviceTrackRow>>(
        QStringLiteral("device_tracks"), {StreamTrigger::Table::deviceTracks, std::nullopt}, [](SqliteConnection& connection) {
            return readAll<DeviceTrackRow>(connection.prepare(
                "SELECT path, title, artist, album, folder, duration_ms, size_bytes, is_video, modified_at, indexed_at "
                "FROM device_tracks ORDER BY title ASC"));
        });
}

// A single read without ORDER BY, so callers cannot rely on the order of the rows.
QCoro::Task<QList<DeviceTrackRow>> DownloadDb::allDeviceTracks()
{
    const auto rows = m_worker->post([](SqliteConnection& connection) {
        return readAll<DeviceTrackRow>(connection.prepare("SELECT * FROM device_tracks"));
    });
    co_return co_await rows;
}

// The key is checked before the write is queued. The stream is woken even when the stored values
// turn out the same.
QCoro::Task<> DownloadDb::upsertDeviceTrack(DeviceTracksCompanion row)
{
    requireColumns<DeviceTracksCompanion>(presentColumns(row));
    const QFuture<qint64> done = write([row](SqliteConnection& connection) {
        table_io::upsert<DeviceTracksCompanion>(connection, presentColumns(row));
        Written written;
        written.change.deviceTracks = true;
        return written;
    });
    co_await done;
}

// Checks the whole batch before queuing, so one row without a path stops it before anything is
// written. If a path occurs twice, the later row updates the earlier one, and only in the columns
// it has present.
QCoro::Task<> DownloadDb::upsertDeviceTracks(QList<DeviceTracksCompanion> rows)
{
    if (rows.isEmpty())
        co_return;
    for (const DeviceTracksCompanion& row : std::as_const(rows))
        requireColumns<DeviceTracksCompanion>(presentColumns(row));
    const QFuture<qint64> done = write([rows](SqliteConnection& connection) {
        connection.transaction([&] {
            for (const DeviceTracksCompanion& row : rows)
                table_io::upsert<DeviceTracksCompanion>(connection, presentColumns(row));
        });
        Written written;
        written.change.deviceTracks = true;
        return written;
    });
    co_await done;
}

QCoro::Task<> DownloadDb::removeDeviceTracks(QStringList paths)
{
    if (paths.isEmpty())
        co_return;
    const QFuture<qint64> done = write([paths](SqliteConnection& connection) {
        // One statement for a batch the engine can bind at once; a larger one in as few as fit,
        // inside one transaction.
        const qsizetype perStatement = std::max(1, connection.variableLimit());
        // Removes up to perStatement paths beginning at from. Parameters restart at ?1 in each
        // batch while the path index moves on: 5 paths with a limit of 2 go as 2, 2 and 1, from 0,
        // 2 and 4.
        const auto removeBatch = [&](qsizetype from) {
            const qsizetype count = std::min(perStatement, paths.size() - from);
            const auto statement = connection.prepareOnce("DELETE FROM device_tracks WHERE path IN (" + placeholders(count) + ")");
            for (qsizetype i = 0; i < count; ++i)
                statement->bind(int(i + 1), paths[from + i]);
            statement->run();
        };
        // A single statement takes effect as a whole or not at all, so it needs no transaction
        // around it.
        if (paths.size() <= perStatement) {
            removeBatch(0);
        } else {
            connection.transaction([&] {
                for (qsizetype from = 0; from < paths.size(); from += perStatement)
                    removeBatch(from);
            });
        }
        Written written;
        written.change.deviceTracks = true;
        return written;
    });
    co_await done;
}

QCoro::Task<QHash<QString, std::optional<QDateTime>>> DownloadDb::indexedPaths()
{
    const auto paths = m_worker->post([](SqliteConnection& connection) {
        QHash<QString, std::optional<QDateTime>> indexed;
        connection.prepare("SELECT path, modified_at FROM device_tracks").forEach([&indexed](const SqliteRow& row) {
            // Made anew for each row, so a file without a modification time cannot inherit the
            // previous one's.
            std::optional<QDateTime> modified;
            readColumn(row, "modified_at", modified);
            indexed.insert(row.text("path"), modified);
        });
        return indexed;
    });
    co_return co_await paths;
}

// An unknown path and a row without a picture give the same empty result, because NULL artwork is
// filtered out in the SQL.
QCoro::Task<std::optional<QByteArray>> DownloadDb::deviceArtwork(QString path)
{
    const auto artwork = m_worker->post([path](SqliteConnection& connection) -> std::optional<QByteArray> {
        return connection.prepare("SELECT artwork FROM device_tracks WHERE path = ?1 AND artwork IS NOT NULL LIMIT 1")
            .bind(1, path)
            .first([](const SqliteRow& row) { return row.blob("artwork"); });
    });
    co_return co_await artwork;
}

// Reads the row and looks for its file within one job, which keeps the disk access off the
// caller's thread. The disk is asked only for a completed row with a path, and a directory at that
// path does not count.
QCoro::Task<std::optional<OfflineTrack>> DownloadDb::offlineTrack(qint64 postId, qint64 trackIndex)
{
    const auto track = m_worker->post([postId, trackIndex](SqliteConnection& connection) -> std::optional<OfflineTrack> {
        const auto found = connection.prepare(kFindDownload).bind(1, postId).bind(2, trackIndex).first(readRecord<DownloadRow>);
        if (!found)
            return std::nullopt;
        const DownloadRow& row = *found;
        // A file removed outside the program is no copy to play.
        if (row.status != DownloadStatus::completed || row.filePath.isEmpty() || !QFileInfo(row.filePath).isFile())
            return std::nullopt;
        return OfflineTrack{row.filePath, row.title, row.singer, row.cover, row.quality};
    });
    co_return co_await track;
}

QCoro::Task<std::optional<QString>> DownloadDb::unreadablePlace()
{
    // The job does nothing; posting it makes the worker open the database, and a failed opening
    // comes out of the await. Only DownloadDbUnreadable is turned into an answer, while other
    // exceptions go on to the caller.
    const QFuture<void> opened = m_worker->post([](SqliteConnection&) {});
    try {
        co_await opened;
    } catch (const DownloadDbUnreadable& unreadable) {
        co_return unreadable.place();
    }
    co_return std::nullopt;
}

} // namespace lirafon
