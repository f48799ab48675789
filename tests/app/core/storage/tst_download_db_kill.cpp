// Nothing the download database acknowledged is lost or left half-written when the program is
// killed: a writer (download_db_writer) takes 60 tracks through the writes of a download and is
// killed with SIGKILL at random moments, fifteen times, and started again, then left to end.
// After every kill the file is sound and holds at least every write the writer saw come back; at
// the end every track is finished once, with its size, and every tenth one lies in its own folder.
// The moments come from a seed, printed, which LIRAFON_KILL_SEED sets to run a case again.
#include "download_db_files.h"
#include "kill_moments.h"
#include "test_environment.h"

#include <QTemporaryDir>

using namespace lirafon;
using lirafon::test::DatabaseFile;

namespace {

constexpr int kTracks = 60;
constexpr int kKills = 15;
constexpr int kCompletedStep = 5;   // queued 0, progress 1 to 4, completed 5, filed 6

struct Acknowledged {
    qint64 track = 0;
    int step = -1;
};

struct StoredRow {
    QString status;
    double progress = 0;
    qint64 sizeBytes = 0;
    QString filePath;
    bool completedAtSet = false;
    std::optional<QString> folderName;
};

// How far the row has come, in the writer's steps.
int stepOf(const StoredRow& row)
{
    if (row.status == u"queued")
        return 0;
    if (row.status == u"running")
        return int(std::lround(row.progress * 4));
    if (row.status == u"completed")
        return row.folderName ? kCompletedStep + 1 : kCompletedStep;
    return -1;
}

} // namespace

class TestDownloadDbKill : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QSet<qint64> m_completed;
    QSet<qint64> m_filed;
    qint64 m_highest = 0;   // the highest track a write came back for

    QString file() const { return m_dir.filePath(QStringLiteral("lirafon_downloads.sqlite")); }

    void startWriter(QProcess& writer)
    {
        writer.setProgram(QStringLiteral(LIRAFON_DB_WRITER));
        writer.setArguments({file(), QString::number(kTracks)});
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start();
        QVERIFY(writer.waitForStarted());
    }

    // Notes what a line of the writer acknowledges.
    Acknowledged take(const QByteArray& line)
    {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() != 2)
            return {};
        const Acknowledged acknowledged{parts[0].toLongLong(), parts[1].toInt()};
        m_highest = std::max(m_highest, acknowledged.track);
        if (acknowledged.step >= kCompletedStep)
            m_completed.insert(acknowledged.track);
        if (acknowledged.step > kCompletedStep)
            m_filed.insert(acknowledged.track);
        return acknowledged;
    }

    QHash<qint64, StoredRow> storedRows()
    {
        QHash<qint64, StoredRow> rows;
        DatabaseFile stored(file());
        stored.connection()
            .prepare("SELECT d.post_id, d.status, d.progress, d.size_bytes, d.file_path, d.completed_at, d.folder_id, "
                     "f.name AS folder_name FROM downloads d LEFT JOIN download_folders f ON f.id = d.folder_id")
            .forEach([&rows](const SqliteRow& row) {
                StoredRow stored{row.text("status"), row.real("progress"), row.integer("size_bytes"), row.text("file_path"),
                                 !row.isNull("completed_at"), std::nullopt};
                if (!row.isNull("folder_id"))
                    stored.folderName = row.isNull("folder_name") ? QStringLiteral("(no folder row)") : row.text("folder_name");
                rows.insert(row.integer("post_id"), stored);
            });
        return rows;
    }

    // Every acknowledged write is in the file; the write in flight may be there too.
    void checkFile(const Acknowledged& last, const QString& when)
    {
        const std::optional<QString> integrity = DatabaseFile(file()).connection().prepare("PRAGMA integrity_check").first(
            [](const SqliteRow& row) { return row.text("integrity_check"); });
        QCOMPARE(integrity, std::optional(QStringLiteral("ok")));
        const QHash<qint64, StoredRow> rows = storedRows();
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            const QString track = QStringLiteral("track %1 %2").arg(it.key()).arg(when);
            QVERIFY2(stepOf(*it) >= 0, qPrintable(track + QStringLiteral(": status ") + it->status));
            QVERIFY2(it.key() <= m_highest + 1, qPrintable(track + QStringLiteral(": a row never written")));
        }
        for (const qint64 track : std::as_const(m_completed)) {
            const QString name = QStringLiteral("track %1 %2").arg(track).arg(when);
            QVERIFY2(rows.contains(track), qPrintable(name + QStringLiteral(": lost")));
            const StoredRow& row = rows[track];
            QVERIFY2(row.status == u"completed" && row.completedAtSet, qPrintable(name + QStringLiteral(": not completed")));
            QCOMPARE(row.sizeBytes, track * 1000);
            QCOMPARE(row.filePath, QStringLiteral("/music/%1.mp3").arg(track));
        }
        for (const qint64 track : std::as_const(m_filed))
            QCOMPARE(rows[track].folderName, std::optional(QStringLiteral("پوشه %1").arg(track)));
        if (last.step >= 0) {
            QVERIFY2(rows.contains(last.track), qPrintable(QStringLiteral("the last row written %1").arg(when)));
            QVERIFY2(stepOf(rows[last.track]) >= last.step, qPrintable(QStringLiteral("the last write lost %1").arg(when)));
        }
    }

private slots:
    void killedAndStartedAgain()
    {
        QRandomGenerator moments = test::killMoments();

        for (int kill = 1; kill <= kKills; ++kill) {
            QProcess writer;
            startWriter(writer);
            Acknowledged last;
            QVERIFY(test::killAfterLines(writer, moments.bounded(2, 20), 3000, moments, [&](const QByteArray& line) {
                const Acknowledged acknowledged = take(line);
                if (acknowledged.step >= 0)
                    last = acknowledged;
            }));
            checkFile(last, QStringLiteral("after kill %1").arg(kill));
            if (QTest::currentTestFailed())
                return;
        }

        QProcess writer;
        startWriter(writer);
        QVERIFY(writer.waitForFinished(120000));
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer.exitCode(), 0);
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n'))
            take(line);
        QCOMPARE(m_completed.size(), kTracks);
        QCOMPARE(m_filed.size(), kTracks / 10);
        checkFile({kTracks, kCompletedStep}, QStringLiteral("at the end"));
        QCOMPARE(DatabaseFile(file()).count("downloads"), kTracks);
        // A folder made just before a kill is found again by its name, never made twice.
        QCOMPARE(DatabaseFile(file()).count("download_folders"), kTracks / 10);
    }
};

LIRAFON_TEST_MAIN(TestDownloadDbKill)
#include "tst_download_db_kill.moc"
