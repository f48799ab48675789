// The download database's file: older files brought up to the current schema with their rows
// kept, a new file made private, an upgrade that fails leaving the file untouched and every later
// statement failing, files that are not ours (damaged, another program's, a later version's) never
// written, and what the engine keeps: whole seconds, folder ids never reused, no status
// it does not know.
#include "await.h"
#include "download_db_files.h"
#include "file_mode.h"
#include "manual_clock.h"
#include "test_environment.h"

#include "core/storage/download_db/download_db.h"
#include "core/storage/download_db/download_schema.h"
#include "core/storage/download_db/table_io.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

using namespace lirafon;
using lirafon::test::await;
using lirafon::test::DatabaseFile;

namespace {

// The tables as the program of each earlier version made them.
const QByteArray kDownloadsV1 =
    "CREATE TABLE downloads (post_id INTEGER NOT NULL, track_index INTEGER NOT NULL, title TEXT NOT NULL DEFAULT '', "
    "singer TEXT NOT NULL DEFAULT '', cover TEXT NOT NULL DEFAULT '', quality TEXT NOT NULL DEFAULT 'low', "
    "remote_url TEXT NOT NULL DEFAULT '', file_path TEXT NOT NULL DEFAULT '', task_id TEXT NOT NULL DEFAULT '', "
    "size_bytes INTEGER NOT NULL DEFAULT 0, progress REAL NOT NULL DEFAULT 0.0, status TEXT NOT NULL DEFAULT 'queued', "
    "error TEXT NOT NULL DEFAULT '', added_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), "
    "completed_at INTEGER NULL, PRIMARY KEY (post_id, track_index));";
const QByteArray kDeviceTracksV2 =
    "CREATE TABLE device_tracks (path TEXT NOT NULL, title TEXT NOT NULL DEFAULT '', artist TEXT NOT NULL DEFAULT '', "
    "album TEXT NOT NULL DEFAULT '', folder TEXT NOT NULL DEFAULT '', duration_ms INTEGER NOT NULL DEFAULT 0, "
    "size_bytes INTEGER NOT NULL DEFAULT 0, artwork BLOB NULL, modified_at INTEGER NULL, "
    "indexed_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), PRIMARY KEY (path));";
const QByteArray kDeviceTracksV3 =
    "CREATE TABLE device_tracks (path TEXT NOT NULL, title TEXT NOT NULL DEFAULT '', artist TEXT NOT NULL DEFAULT '', "
    "album TEXT NOT NULL DEFAULT '', folder TEXT NOT NULL DEFAULT '', duration_ms INTEGER NOT NULL DEFAULT 0, "
    "size_bytes INTEGER NOT NULL DEFAULT 0, artwork BLOB NULL, "
    "is_video INTEGER NOT NULL DEFAULT 0 CHECK (is_video IN (0, 1)), modified_at INTEGER NULL, "
    "indexed_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), PRIMARY KEY (path));";
const QByteArray kFoldersV4 =
    "CREATE TABLE download_folders (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
    "created_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)));"
    "ALTER TABLE downloads ADD COLUMN folder_id INTEGER NULL;";

const QByteArray kDownloadRows =
    "INSERT INTO downloads (post_id, track_index, title, singer, quality, file_path, size_bytes, progress, status, added_at, "
    "completed_at) VALUES (1001, 0, 'شب طلایی', 'مهسا', 'high', '/music/a.flac', 4200, 1.0, 'completed', 1700000000, 1700000100);"
    "INSERT INTO downloads (post_id, track_index, status, error, added_at) VALUES (1002, 1, 'failed', 'x', 1700000200);";
const QByteArray kDeviceRows =
    "INSERT INTO device_tracks (path, title, artwork, indexed_at) VALUES ('/music/b.mp3', 'ب', x'89504E47', 1700000300);";
const QByteArray kVideoRows = "UPDATE device_tracks SET is_video = 1;";
// Enough rows for a file of many pages.
const QByteArray kManyDownloads =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
    "INSERT INTO downloads (post_id, track_index, title) SELECT i, 0, printf('%.200c', 'x') FROM n;";

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test's file");
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(54);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}
const QByteArray kFolderRows =
    "INSERT INTO download_folders (name, created_at) VALUES ('سفر', 1700000400);"
    "UPDATE downloads SET folder_id = 1 WHERE post_id = 1002;";

DownloadsCompanion downloadRow(qint64 postId, qint64 trackIndex, std::optional<DownloadStatus> status = std::nullopt)
{
    DownloadsCompanion row;
    row.postId = postId;
    row.trackIndex = trackIndex;
    row.status = status;
    return row;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList fieldNames(auto fields)
{
    QStringList names;
    fields([&names](const char* column, auto) { names.append(QString::fromLatin1(column)); });
    return sorted(names);
}

const QStringList kTables = {"bundle_downloads", "device_tracks", "download_folders", "downloads"};

} // namespace

class TestDownloadSchema : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_files = 0;

    QString freshPath() { return m_dir.filePath(QStringLiteral("f%1/lirafon_downloads.sqlite").arg(++m_files)); }

    static QString makeFile(const QString& path, const QByteArray& statements, int version)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        DatabaseFile file(path);
        if (!statements.isEmpty())
            file.execute(statements);
        file.connection().setUserVersion(version);
        return path;
    }

    static QByteArray historicStatements(int version)
    {
        QByteArray sql;
        if (version >= 1)
            sql += kDownloadsV1 + kDownloadRows;
        if (version == 2)
            sql += kDeviceTracksV2 + kDeviceRows;
        if (version >= 3)
            sql += kDeviceTracksV3 + kDeviceRows + kVideoRows;
        if (version >= 4)
            sql += kFoldersV4 + kFolderRows;
        return sql;
    }

private slots:
    void fileInTheDocumentsFolder()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(documents.startsWith(lirafon::test::isolatedRoot()));
        QCOMPARE(DownloadDb::defaultFilePath(), std::optional(documents + QStringLiteral("/lirafon_downloads.sqlite")));
    }

    void filesBroughtToTheCurrentVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("withRows");
        QTest::newRow("new file") << 0 << false;
        QTest::newRow("version 1") << 1 << true;
        QTest::newRow("version 2") << 2 << true;
        QTest::newRow("version 3") << 3 << true;
        QTest::newRow("version 4") << 4 << true;
    }

    void filesBroughtToTheCurrentVersion()
    {
        QFETCH(int, version);
        QFETCH(bool, withRows);
        const QString path = freshPath();
        if (version > 0)
            makeFile(path, historicStatements(version), version);

        DownloadDb db(std::make_shared<test::ManualClock>(), path);
        QCOMPARE(await(db.unreadablePlace()), std::nullopt);
        const std::optional<DownloadRow> finished = await(db.find(1001, 0));
        QCOMPARE(finished.has_value(), withRows);

        DatabaseFile file(path);
        QCOMPARE(file.version(), 5);
        QCOMPARE(file.tables(), kTables);
        QCOMPARE(sorted(file.columns("downloads")), fieldNames([](auto f) { DownloadRow::fields(f); }));
        QCOMPARE(sorted(file.columns("device_tracks")), fieldNames([](auto f) { DeviceTrackRow::fields(f); }));
        QCOMPARE(sorted(file.columns("download_folders")), fieldNames([](auto f) { DownloadFolderRow::fields(f); }));
        QCOMPARE(sorted(file.columns("bundle_downloads")), fieldNames([](auto f) { BundleDownloadRow::fields(f); }));
        if (!withRows) {
            for (const QString& table : kTables)
                QCOMPARE(file.count(table.toUtf8()), 0);
            QCOMPARE(lirafon::test::fileMode(path), 0600);
            return;
        }

        QCOMPARE(finished->title, QStringLiteral("شب طلایی"));
        QCOMPARE(finished->status, DownloadStatus::completed);
        QCOMPARE(finished->filePath, QStringLiteral("/music/a.flac"));
        QCOMPARE(finished->sizeBytes, 4200);
        QCOMPARE(finished->addedAt, QDateTime::fromSecsSinceEpoch(1700000000));
        QCOMPARE(finished->completedAt, std::optional(QDateTime::fromSecsSinceEpoch(1700000100)));
        QCOMPARE(finished->folderId, std::nullopt);
        const std::optional<DownloadRow> failed = await(db.find(1002, 1));
        QVERIFY(failed);
        QCOMPARE(failed->quality, QStringLiteral("low"));
        QCOMPARE(failed->error, QStringLiteral("x"));
        QCOMPARE(failed->completedAt, std::nullopt);
        QCOMPARE(failed->folderId, version >= 4 ? std::optional<qint64>(1) : std::nullopt);

        const QList<DeviceTrackRow> device = await(db.allDeviceTracks());
        QCOMPARE(device.size(), version >= 2 ? 1 : 0);
        if (version >= 2) {
            QCOMPARE(device[0].path, QStringLiteral("/music/b.mp3"));
            QCOMPARE(device[0].artwork, std::optional(QByteArray::fromHex("89504E47")));
            QCOMPARE(device[0].indexedAt, QDateTime::fromSecsSinceEpoch(1700000300));
            // Files of version 2 knew no videos.
            QCOMPARE(device[0].isVideo, version >= 3);
        }
        const QList<DownloadFolderRow> folders = await(db.watchFolders()->first());
        QCOMPARE(folders.size(), version >= 4 ? 1 : 0);
        if (version >= 4)
            QCOMPARE(folders[0], (DownloadFolderRow{1, QStringLiteral("سفر"), QDateTime::fromSecsSinceEpoch(1700000400)}));
    }

    // An interrupted or foreign upgrade may have added the column already.
    void versionOneFileThatHasTheFolderColumn()
    {
        const QString path = makeFile(freshPath(), kDownloadsV1 + "ALTER TABLE downloads ADD COLUMN folder_id INTEGER NULL;" + kDownloadRows, 1);
        DownloadDb db(std::make_shared<test::ManualClock>(), path);
        QVERIFY(await(db.find(1001, 0)));
        DatabaseFile file(path);
        QCOMPARE(file.version(), 5);
        QCOMPARE(file.columns("downloads").count(QStringLiteral("folder_id")), 1);
    }

    // Every step and the version are one transaction: the last step failing undoes the others, and
    // the failure stays with the database for every later statement.
    void failedUpgradeLeavesTheFileAsItWas()
    {
        const QString path = makeFile(freshPath(), kDownloadsV1 + kDownloadRows + "CREATE INDEX bundle_downloads ON downloads (title);", 1);
        {
            DownloadDb db(std::make_shared<test::ManualClock>(), path);
            QVERIFY_THROWS_EXCEPTION(DownloadDbUnreadable, await(db.find(1001, 0)));
            QVERIFY_THROWS_EXCEPTION(DownloadDbUnreadable, await(db.totalBytes()));
            const auto stream = db.watchAll();
            QTRY_VERIFY(stream->error());
            QVERIFY(!stream->hasValue());
        }
        {
            DatabaseFile file(path);
            QCOMPARE(file.version(), 1);
            QCOMPARE(file.tables(), QStringList{QStringLiteral("downloads")});
            QVERIFY(!file.columns("downloads").contains(QStringLiteral("folder_id")));
            QCOMPARE(file.count("downloads"), 2);
            file.execute("DROP INDEX bundle_downloads");
        }
        DownloadDb db(std::make_shared<test::ManualClock>(), path);
        QVERIFY(await(db.find(1001, 0)));
        QCOMPARE(DatabaseFile(path).version(), 5);
    }

    // A file that is no database of ours is never written: every statement fails with an error
    // that names its place, and the file stays byte for byte what it was.
    void unreadableFilesAreLeftAsTheyAre_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("random bytes") << "random";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("bad header") << "header";
        QTest::newRow("a directory in its place") << "directory";
        QTest::newRow("another program's tables") << "foreign";
        QTest::newRow("another program's tables at a known version") << "foreign 3";
        QTest::newRow("ours beside another program's table") << "foreign beside";
        QTest::newRow("a later program's") << "later";
        QTest::newRow("read-only, needing an upgrade") << "read-only";
    }

    void unreadableFilesAreLeftAsTheyAre()
    {
        QFETCH(QString, kind);
        const QString path = freshPath();
        const QByteArray ourTables = download_schema::createDownloads() + ";" + download_schema::createDeviceTracks() + ";"
                                   + download_schema::createDownloadFolders() + ";" + download_schema::createBundleDownloads() + ";";
        if (kind == u"random") {
            QDir().mkpath(QFileInfo(path).absolutePath());
            writeFile(path, randomBytes(8192));
        } else if (kind == u"truncated" || kind == u"header") {
            makeFile(path, ourTables + kManyDownloads, download_schema::kVersion);
            QByteArray bytes = readFile(path);
            if (kind == u"truncated")
                bytes.truncate(bytes.size() / 2);
            else
                bytes.replace(0, 16, "Not SQLite here!");
            writeFile(path, bytes);
        } else if (kind == u"directory") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == u"foreign") {
            makeFile(path, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine');", 0);
        } else if (kind == u"foreign 3") {
            makeFile(path, "CREATE TABLE accounts (name TEXT); INSERT INTO accounts VALUES ('mine');", 3);
        } else if (kind == u"foreign beside") {
            makeFile(path, kDownloadsV1 + kDownloadRows + "CREATE TABLE secrets (value TEXT);", 1);
        } else if (kind == u"later") {
            makeFile(path, ourTables + kDownloadRows, download_schema::kVersion + 4);
        } else if (kind == u"read-only") {
            if (geteuid() == 0)
                QSKIP("the superuser writes into read-only files");
            makeFile(path, historicStatements(1), 1);
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        }
        const QByteArray before = QFileInfo(path).isFile() ? readFile(path) : QByteArray("a directory");
        const QString place = QDir::toNativeSeparators(path);
        {
            DownloadDb db(std::make_shared<test::ManualClock>(), path);
            QCOMPARE(await(db.unreadablePlace()), std::optional(place));
            try {
                await(db.find(1001, 0));
                QFAIL("the file was read");
            } catch (const DownloadDbUnreadable& unreadable) {
                QCOMPARE(unreadable.place(), place);
            }
            QVERIFY_THROWS_EXCEPTION(DownloadDbUnreadable, await(db.upsert(downloadRow(7, 0, DownloadStatus::queued))));
            QVERIFY_THROWS_EXCEPTION(DownloadDbUnreadable, await(db.createFolder(QStringLiteral("a"))));
            const auto stream = db.watchAll();
            QTRY_VERIFY(stream->error());
            QCOMPARE(DownloadDbUnreadable::placeOf(stream->error()), std::optional(place));
        }
        QCOMPARE(QFileInfo(path).isFile() ? readFile(path) : QByteArray("a directory"), before);
    }

    void unopenableFileFailsEveryStatement()
    {
        const QString blocker = m_dir.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        DownloadDb db(std::make_shared<test::ManualClock>(), blocker + QStringLiteral("/lirafon_downloads.sqlite"));
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(db.find(1, 0)));
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(db.createFolder(QStringLiteral("a"))));
    }

    // Times are whole seconds: the program's clock at completion truncated, the engine's at insert.
    void timesInWholeSeconds()
    {
        auto clock = std::make_shared<test::ManualClock>(QDateTime(QDate(2025, 3, 21), QTime(12, 0, 0, 900)));
        DownloadDb db(clock, freshPath());
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        await(db.upsert(downloadRow(7, 2)));
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        DownloadStatusUpdate completion;
        completion.status = DownloadStatus::completed;
        completion.markCompleted = true;
        QCOMPARE(await(db.updateStatus(7, 2, completion)), 1);

        const DownloadRow row = *await(db.find(7, 2));
        QCOMPARE(row.completedAt, std::optional(QDateTime(QDate(2025, 3, 21), QTime(12, 0, 0))));
        QCOMPARE(row.completedAt->timeSpec(), Qt::LocalTime);
        QVERIFY(row.addedAt.toSecsSinceEpoch() >= before && row.addedAt.toSecsSinceEpoch() <= after);
        QCOMPARE(row.addedAt.time().msec(), 0);
    }

    void folderIdsAreNeverReused()
    {
        DownloadDb db(std::make_shared<test::ManualClock>(), freshPath());
        const qint64 first = await(db.createFolder(QStringLiteral("میکس")));
        const qint64 second = await(db.createFolder(QStringLiteral("میکس")));
        QVERIFY(second > first);
        await(db.deleteFolder(second));
        const qint64 third = await(db.createFolder(QStringLiteral("سفر")));
        QVERIFY(third > second);
    }

    void unknownStatusFailsTheRead()
    {
        const QString path = freshPath();
        DownloadDb db(std::make_shared<test::ManualClock>(), path);
        await(db.upsert(downloadRow(1, 0, DownloadStatus::running)));
        DatabaseFile(path).execute("INSERT INTO downloads (post_id, track_index, status) VALUES (2, 0, 'Completed')");
        QVERIFY(await(db.find(1, 0)));
        QVERIFY_THROWS_EXCEPTION(table_io::UnknownStatusError, await(db.find(2, 0)));
        const auto all = db.watchAll();
        QTRY_VERIFY(all->error());
        QVERIFY_THROWS_EXCEPTION(table_io::UnknownStatusError, await(all->first()));
    }

    void rowsOfTheArchiveTable()
    {
        const QString path = freshPath();
        DownloadDb db(std::make_shared<test::ManualClock>(), path);
        await(db.totalBytes());
        DatabaseFile file(path);
        file.execute("INSERT INTO bundle_downloads (post_id, bundle_index, post_title, added_at) VALUES (5, 1, 'آلبوم', 1700000000)");
        SqliteStatement& statement = file.connection().prepare("SELECT * FROM bundle_downloads");
        QVERIFY(statement.step());
        const auto row = table_io::readRecord<BundleDownloadRow>(statement.row());
        BundleDownloadRow expected;
        expected.postId = 5;
        expected.bundleIndex = 1;
        expected.postTitle = QStringLiteral("آلبوم");
        expected.addedAt = QDateTime::fromSecsSinceEpoch(1700000000);
        QCOMPARE(row, expected);
    }
};

LIRAFON_TEST_MAIN(TestDownloadSchema)
#include "tst_download_schema.moc"
