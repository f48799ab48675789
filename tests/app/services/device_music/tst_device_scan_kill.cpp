// Nothing a scan wrote is lost or left half-written when the program is killed: a scanning child
// is killed with SIGKILL at random moments while it indexes a folder of 3000 files and more (after a
// random number of its progress reports, and a random pause), and started again, with new files
// each time. After every kill the file is sound, no row it held before is gone, and each row is whole;
// the scan that is finally left to end leaves one row per file. LIRAFON_KILL_SEED repeats a run.
#include "kill_moments.h"
#include "scanner_rig.h"
#include "tagged_audio.h"
#include "test_environment.h"

#include "core/storage/sqlite_connection.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

namespace {

constexpr int kFiles = 3000;
constexpr int kKills = 10;
constexpr int kAddedPerRun = 300;   // new files before each start, so that every run writes

} // namespace

class TestDeviceScanKill : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString database() const { return m_dir.filePath(QStringLiteral("lirafon_downloads.sqlite")); }
    QString folder() const { return m_dir.filePath(QStringLiteral("music")); }

    void start(QProcess& child)
    {
        child.setProgram(QStringLiteral(LIRAFON_SCAN_CHILD));
        child.setArguments({database(), m_dir.filePath(QStringLiteral("preferences.json")), folder()});
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        QVERIFY(child.waitForStarted());
    }

    // The rows, each checked whole, by path.
    QSet<QString> checkedRows(const QString& when)
    {
        auto connection = SqliteConnection::open(database());
        const std::optional<QString> integrity =
            connection->prepare("PRAGMA integrity_check").first([](const SqliteRow& row) { return row.text("integrity_check"); });
        if (integrity != std::optional(QStringLiteral("ok")))
            qFatal("the file is damaged %s", qPrintable(when));
        QSet<QString> paths;
        connection->prepare("SELECT path, title, folder, size_bytes, modified_at FROM device_tracks").forEach([&](const SqliteRow& row) {
            const QString path = row.text("path");
            const QFileInfo file(path);
            if (row.text("title") != file.completeBaseName() || row.text("folder") != folder()
                || row.integer("size_bytes") != file.size() || row.isNull("modified_at"))
                qFatal("a half-written row %s: %s", qPrintable(when), qPrintable(path));
            paths.insert(path);
        });
        return paths;
    }

private slots:
    void killedAndStartedAgain()
    {
        int files = 0;
        const auto addFiles = [this, &files](int count) {
            for (const int end = files + count; files < end; ++files)
                writeFileAt(QStringLiteral("%1/track %2.mp3").arg(folder()).arg(files, 5, 10, QLatin1Char('0')),
                            QByteArray(100 + files % 50, 'x'));
        };
        addFiles(kFiles - kAddedPerRun);
        QRandomGenerator random = test::killMoments();

        QSet<QString> before;
        int killedMidScan = 0;
        for (int kill = 1; kill <= kKills; ++kill) {
            addFiles(kAddedPerRun);
            QProcess child;
            start(child);
            // Each report is ten files further; an incremental scan after a kill reports all of them
            // again, as it looks at every file.
            const int reports = random.bounded(1, files / 10);
            int seen = 0;
            bool done = false;
            while (seen < reports && !done && child.state() == QProcess::Running) {
                if (!child.canReadLine() && !child.waitForReadyRead(30000))
                    break;
                while (child.canReadLine()) {
                    const QByteArray line = child.readLine();
                    seen += line.startsWith("taken") ? 1 : 0;
                    done = done || line.startsWith("done");
                }
            }
            QThread::usleep(random.bounded(0, 2000));
            child.kill();
            QVERIFY(child.waitForFinished(30000));
            if (!done && !child.readAllStandardOutput().contains("done"))
                ++killedMidScan;
            const QString when = QStringLiteral("after kill %1").arg(kill);
            const QSet<QString> after = checkedRows(when);
            QVERIFY2(after.contains(before), qPrintable(QStringLiteral("rows lost ") + when));
            qInfo("after kill %d: %lld rows", kill, qint64(after.size()));
            before = after;
        }
        QVERIFY2(killedMidScan > 0, "no kill landed inside a scan");

        QProcess child;
        start(child);
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QSet<QString> rows = checkedRows(QStringLiteral("at the end"));
        QCOMPARE(rows.size(), files);
        QVERIFY(rows.contains(before));
    }
};

LIRAFON_TEST_MAIN(TestDeviceScanKill)
#include "tst_device_scan_kill.moc"
