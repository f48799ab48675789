// The scanner's watcher over real folders through inotify, timed by a clock the test moves: a
// burst of music changes gives one scan three seconds after the last, wherever in the tree they
// happen; other files, skipped folders and links start nothing; a folder moved in is watched and
// indexed; restarting the watcher leaves one watch per folder; a wait that ends during a scan
// starts no second one.
#include "manual_clock.h"
#include "scanner_rig.h"
#include "tagged_audio.h"
#include "test_environment.h"

#include "services/device_music/system_folders.h"
#include "services/device_music/tree_watcher.h"

#include <QFuture>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;
using namespace std::chrono_literals;

namespace {

// The inotify watches this process holds, read from the kernel's account of its descriptors.
int inotifyWatches()
{
    int watches = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fdinfo"));
    for (const QString& fd : descriptors.entryList(QDir::Files)) {
        QFile info(descriptors.filePath(fd));
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n'))
            watches += line.startsWith("inotify wd:") ? 1 : 0;
    }
    return watches;
}

// A hand-moved clock that counts the timers asked of it.
class CountingClock final : public Clock {
public:
    QDateTime now() const override { return manual.now(); }
    std::unique_ptr<ClockTimer> schedule(std::chrono::milliseconds delay, bool repeating, std::function<void()> due) override
    {
        ++scheduled;
        return manual.schedule(delay, repeating, std::move(due));
    }
    void advance(std::chrono::milliseconds by) { manual.advance(by); }
    int pending() { return manual.pending(); }

    int scheduled = 0;

private:
    ManualClock manual;
};

struct WatchRig : ScannerRig {
    std::shared_ptr<CountingClock> clock;
    QSignalSpy progress;
    QString root;

    WatchRig()
        : ScannerRig(std::make_shared<CountingClock>()), clock(std::static_pointer_cast<CountingClock>(scannerClock)),
          progress(scanner.get(), &DeviceScanner::progress), root(path(QStringLiteral("music")))
    {
        QDir().mkpath(root);
        scanOnly({root});
    }

    void watch() { await(scanner->startWatching()); }

    // Scans started so far, each waited for; -1 when one does not end.
    int scans()
    {
        if (!QTest::qWaitFor([this] { return !scanner->currentProgress().scanning; }, 60000))
            return -1;
        int started = 0;
        for (const QList<QVariant>& emitted : progress)
            started += emitted.at(0).value<ScanProgress>() == ScanProgress() ? 1 : 0;
        return started;
    }

    // Waits until the watcher has taken in a change of music, and has started its wait anew.
    bool changeSeen()
    {
        const int before = clock->scheduled;
        return QTest::qWaitFor([this, before] { return clock->scheduled > before; }, 5000) && clock->pending() == 1;
    }
};

} // namespace

class TestFolderWatcher : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<ScanProgress>(); }

    void burstGivesOneScan()
    {
        WatchRig rig;
        rig.watch();
        for (int i = 0; i < 10; ++i) {
            writeFileAt(QStringLiteral("%1/copied %2.mp3").arg(rig.root).arg(i));
            QVERIFY(rig.changeSeen());
            rig.clock->advance(1s);
        }
        rig.clock->advance(DeviceScanner::kDebounce - 1s - 1ms);
        QCOMPARE(rig.progress.size(), 0);
        rig.clock->advance(1ms);
        QCOMPARE(rig.scans(), 1);
        QCOMPARE(rig.rows().size(), 10);
        rig.clock->advance(10s);
        QCOMPARE(rig.scans(), 1);
    }

    void ignored_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("text file") << "notes.txt";
        QTest::newRow("picture") << "sub/cover.jpg";
        QTest::newRow("hidden folder") << ".cache/x.mp3";
        QTest::newRow("node_modules") << "node_modules/x.mp3";
        QTest::newRow("through a linked folder") << "linked/x.mp3";
    }

    void ignored()
    {
        QFETCH(QString, file);
        WatchRig rig;
        for (const char* folder : {"sub", ".cache", "node_modules"})
            QDir(rig.root).mkpath(QLatin1String(folder));
        const QString outside = rig.path(QStringLiteral("outside"));
        QDir().mkpath(outside);
        QVERIFY(QFile::link(outside, rig.root + QStringLiteral("/linked")));
        rig.watch();
        writeFileAt(rig.root + u'/' + file);
        QTest::qWait(300);
        QCOMPARE(rig.clock->pending(), 0);
        rig.clock->advance(10s);
        QCOMPARE(rig.progress.size(), 0);
    }

    void changeDeepInTheTree()
    {
        WatchRig rig;
        const QString song = rig.root + QStringLiteral("/a/b/song.mp3");
        writeFileAt(song);
        rig.scan();
        rig.progress.clear();
        rig.watch();
        writeFileAt(song, "changed");
        // Within the second it was indexed in, a change would go unseen by the scan.
        setModified(song, QDateTime::currentSecsSinceEpoch() + 5);
        QVERIFY(rig.changeSeen());
        rig.clock->advance(DeviceScanner::kDebounce);
        QCOMPARE(rig.scans(), 1);
        QCOMPARE(rig.rows().value(song).sizeBytes, qint64(7));
    }

    // A moved-in album tells only of its folder; once in, its folder is watched too.
    void folderMovedIn()
    {
        WatchRig rig;
        const QString album = rig.path(QStringLiteral("elsewhere/Album"));
        writeFileAt(album + QStringLiteral("/one.mp3"));
        rig.watch();
        QVERIFY(QDir().rename(album, rig.root + QStringLiteral("/Album")));
        QVERIFY(rig.changeSeen());
        rig.clock->advance(DeviceScanner::kDebounce);
        QCOMPARE(rig.scans(), 1);
        QVERIFY(rig.rows().contains(rig.root + QStringLiteral("/Album/one.mp3")));

        writeFileAt(rig.root + QStringLiteral("/Album/two.mp3"));
        QVERIFY(rig.changeSeen());
        rig.clock->advance(DeviceScanner::kDebounce);
        QCOMPARE(rig.scans(), 2);
        QCOMPARE(rig.rows().size(), 2);
    }

    void restartKeepsOneWatchPerFolder()
    {
        WatchRig rig;
        for (const char* folder : {"a/b", ".hidden", "node_modules", "Android"})
            QDir(rig.root).mkpath(QLatin1String(folder));
        const QString outside = rig.path(QStringLiteral("outside/deeper"));
        QDir().mkpath(outside);
        QVERIFY(QFile::link(rig.path(QStringLiteral("outside")), rig.root + QStringLiteral("/linked")));
        const int before = inotifyWatches();
        rig.watch();
        QCOMPARE(inotifyWatches() - before, 3);   // music, a, a/b
        await(rig.scanner->stopWatching());
        QCOMPARE(inotifyWatches() - before, 0);
        rig.watch();
        rig.watch();
        QCOMPARE(inotifyWatches() - before, 3);
    }

    void waitEndingDuringAScanStartsNone()
    {
        WatchRig rig;
        writeFiles(rig.root);
        rig.watch();
        writeFileAt(rig.root + QStringLiteral("/new.mp3"));
        QVERIFY(rig.changeSeen());
        QCoro::Task<> running = rig.scanner->scan();
        QVERIFY(rig.scanner->currentProgress().scanning);
        rig.clock->advance(DeviceScanner::kDebounce);
        await(std::move(running), 60000);
        QCOMPARE(rig.scans(), 1);
        QCOMPARE(rig.clock->pending(), 0);
    }

    void stoppedWatcherStartsNothing()
    {
        WatchRig rig;
        rig.watch();
        writeFileAt(rig.root + QStringLiteral("/a.mp3"));
        QVERIFY(rig.changeSeen());
        await(rig.scanner->stopWatching());
        QCOMPARE(rig.clock->pending(), 0);
        writeFileAt(rig.root + QStringLiteral("/b.mp3"));
        QTest::qWait(300);
        rig.clock->advance(10s);
        QCOMPARE(rig.progress.size(), 0);
    }

    // The watches are capped: past the cap the watcher says it does not follow everything, and
    // what it does watch still tells of changes.
    void watchesAreCapped()
    {
        QTemporaryDir dir;
        for (const char* folder : {"a/b", "c/d", "e"})
            QDir(dir.path()).mkpath(QLatin1String(folder));
        const int before = inotifyWatches();
        TreeWatcher watcher(3);
        QSignalSpy whole(&watcher, &TreeWatcher::watchingWholeChanged);
        QSignalSpy changed(&watcher, &TreeWatcher::audioChanged);
        QFuture<void> watching = watcher.watch({dir.path()});
        QTRY_VERIFY(watching.isFinished());
        QCOMPARE(inotifyWatches() - before, 3);
        QVERIFY(!watcher.watchingWhole());
        QCOMPARE(whole.size(), 1);
        writeFileAt(dir.filePath(QStringLiteral("new.mp3")));
        QTRY_VERIFY(changed.size() > 0);
        watcher.stop();
        QVERIFY(watcher.watchingWhole());
        QCOMPARE(inotifyWatches() - before, 0);
    }

    // The kernel's own file systems and the memory file systems of /dev and /run are neither
    // watched nor scanned; an ordinary folder, a temporary one included, is.
    void systemFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("system");
        QTest::newRow("processes") << "/proc" << true;
        QTest::newRow("a process") << "/proc/self" << true;
        QTest::newRow("kernel objects") << "/sys/kernel" << true;
        QTest::newRow("devices") << "/dev" << true;
        QTest::newRow("terminals") << "/dev/pts" << true;
        QTest::newRow("temporary folder") << QDir::tempPath() << false;
        QTest::newRow("home") << QDir::homePath() << false;
    }

    void systemFolders()
    {
        QFETCH(QString, folder);
        QFETCH(bool, system);
        QCOMPARE(isSystemFolder(folder), system);
    }

private:
    static void writeFiles(const QString& folder)
    {
        for (int i = 0; i < 50; ++i)
            writeFileAt(QStringLiteral("%1/%2.mp3").arg(folder).arg(i));
    }
};

LIRAFON_TEST_MAIN(TestFolderWatcher)
#include "tst_folder_watcher.moc"
