// The download service against the fake service, a real database file and the real downloader:
// the rules a request passes in order, the bodies it sends, the row and the task it makes, the
// task updates that change the row (only the row of the task that sent them), finished files
// placed and reported once, a completion lost to a stop that comes again, what start-up puts
// together again, and the limit of transfers at once.
#include "client_harness.h"
#include "file_mode.h"
#include "service_rig.h"

#include "core/platform/client_files.h"
#include "services/download/download_naming.h"

#include <QJsonDocument>
#include <QStorageInfo>

using namespace lirafon;
using namespace lirafon::test;
using namespace std::chrono_literals;

namespace {

constexpr char kFailedText[] = "دانلود ناموفق بود";
constexpr char kWaitingText[] = "در انتظار اتصال";
constexpr char kQueueRefusedText[] = "صف دانلود نپذیرفت";
constexpr char kNotPlacedText[] = "فایل به پوشهٔ دانلودها منتقل نشد";
constexpr char kRefuseCompletion[] =
    "BEFORE UPDATE OF status ON downloads WHEN NEW.status = 'completed' BEGIN SELECT RAISE(ABORT, 'refused'); END";
// Refuses the end of a download, whether finished or failed.
constexpr char kRefuseEnding[] = "BEFORE UPDATE OF status ON downloads WHEN NEW.status IN ('completed', 'failed') "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END";

// A track the demo catalog keeps from guests, which the service keeps from downloads.
std::pair<qint64, qint64> gatedTrack()
{
    QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo catalog");
    for (const QJsonValue& post : QJsonDocument::fromJson(file.readAll()).object().value("posts").toArray()) {
        const QJsonArray list = post.toObject().value("tracks").toArray();
        for (qint64 index = 0; index < list.size(); ++index) {
            if (list.at(index).toObject().value("gated").toBool())
                return {post.toObject().value("id").toInteger(), index};
        }
    }
    qFatal("the demo catalog has no gated track");
}

} // namespace

class TestDownloadService : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServiceRig> m_rig;
    QList<std::pair<qint64, qint64>> m_tracks;
    int m_next = 0;

    ServiceRig& rig() { return *m_rig; }

    // A track no test used before, so that each has its own file names.
    std::pair<qint64, qint64> nextTrack() { return m_tracks.at(m_next++); }

    QByteArray serveTrack(std::pair<qint64, qint64> track, qsizetype size = 200 * 1024)
    {
        return rig().serveTrack(track, size);
    }

    DownloadRequestResult request(std::pair<qint64, qint64> track, std::optional<QString> quality = std::nullopt,
                                  std::optional<qint64> folderId = std::nullopt)
    {
        return await(rig().service->enqueue(ServiceRig::track(track.first, track.second), quality, folderId));
    }

    void waitForStatus(std::pair<qint64, qint64> track, DownloadStatus status)
    {
        QTRY_COMPARE_WITH_TIMEOUT(rig().row(track.first, track.second).status, status, 30000);
    }

    QStringList reports(std::pair<qint64, qint64> track) { return rig().reports(track); }

    // A download a case queued ends before the case does: a transfer or a completion still under
    // way when the service is made again would leave its file in the working folder, which every
    // case shares.
    void waitUntilTakenIn(std::pair<qint64, qint64> track)
    {
        waitForStatus(track, DownloadStatus::completed);
        QTRY_VERIFY_WITH_TIMEOUT(await(rig().downloader->allTasks()).isEmpty(), 30000);
    }

    // The files of the track in a folder, by the names its addresses give.
    static QStringList filesOf(const QString& folder, std::pair<qint64, qint64> track, const QStringList& urls)
    {
        QStringList present;
        for (const QString& url : urls) {
            const QString name = download_naming::fileName(track.first, track.second, url, "Song", "Band");
            for (const QString& file : {name, name + QStringLiteral(".part")}) {
                if (QFile::exists(folder + u'/' + file) && !present.contains(file))
                    present.append(file);
            }
        }
        return present;
    }

    void addRow(std::pair<qint64, qint64> track, DownloadStatus status, const QString& taskId = QStringLiteral("old-task"),
                qint64 size = 0)
    {
        DownloadsCompanion row;
        row.postId = track.first;
        row.trackIndex = track.second;
        row.taskId = taskId;
        row.status = status;
        row.sizeBytes = size;
        await(rig().db->upsert(row));
    }

    // Downloads the track while a trigger refuses its completion. Answers where the file was to go.
    QString finishWithTheCompletionRefused(std::pair<qint64, qint64> track)
    {
        [&] { QCOMPARE(request(track), DownloadRequestResult::queued); }();
        const DownloadRow queued = rig().row(track.first, track.second);
        const QString placed = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + "/Lirafon/"
                             + download_naming::fileName(track.first, track.second, queued.remoteUrl, "Song", "Band");
        [&] {
            QTRY_COMPARE_WITH_TIMEOUT(rig().log->last(queued.taskId), std::optional(TaskStatus::complete), 30000);
            QTRY_COMPARE(rig().row(track.first, track.second).progress, 1.0);
        }();
        return placed;
    }

private slots:
    void initTestCase()
    {
        m_rig = std::make_unique<ServiceRig>();
        m_tracks = demoTracks();
        QVERIFY(m_tracks.size() >= 100);
    }

    void init()
    {
        rig().newSession();
        rig().storageRoot.clear();
        rig().desktopDir.clear();
        rig().wifiOnly = false;
        rig().fresh();
    }

    void cleanupTestCase() { m_rig.reset(); }

    // The row's status decides first: a finished, running or queued download is there already.
    void existingRowDecidesFirst_data()
    {
        QTest::addColumn<std::optional<DownloadStatus>>("status");
        QTest::addColumn<DownloadRequestResult>("result");
        QTest::newRow("no row") << std::optional<DownloadStatus>() << DownloadRequestResult::queued;
        QTest::newRow("queued") << std::optional(DownloadStatus::queued) << DownloadRequestResult::alreadyExists;
        QTest::newRow("running") << std::optional(DownloadStatus::running) << DownloadRequestResult::alreadyExists;
        QTest::newRow("completed") << std::optional(DownloadStatus::completed) << DownloadRequestResult::alreadyExists;
        QTest::newRow("paused") << std::optional(DownloadStatus::paused) << DownloadRequestResult::queued;
        QTest::newRow("failed") << std::optional(DownloadStatus::failed) << DownloadRequestResult::queued;
    }

    void existingRowDecidesFirst()
    {
        QFETCH(std::optional<DownloadStatus>, status);
        QFETCH(DownloadRequestResult, result);
        const auto track = nextTrack();
        serveTrack(track);
        if (status)
            addRow(track, *status);
        QCOMPARE(request(track), result);
        QCOMPARE(rig().bodies(QStringLiteral("/downloads/authorize")).size(), result == DownloadRequestResult::queued ? 1 : 0);
        if (result == DownloadRequestResult::queued) {
            waitForStatus(track, DownloadStatus::completed);
            QCOMPARE(rig().row(track.first, track.second).error, QString());
        } else {
            QCOMPARE(rig().row(track.first, track.second).status, *status);
        }
    }

    void chargingRule_data()
    {
        QTest::addColumn<bool>("chargingOnly");
        QTest::addColumn<std::optional<bool>>("answer");   // none: no probe
        QTest::addColumn<DownloadRequestResult>("result");
        QTest::newRow("not charging") << true << std::optional(false) << DownloadRequestResult::notCharging;
        QTest::newRow("charging") << true << std::optional(true) << DownloadRequestResult::queued;
        QTest::newRow("no probe") << true << std::optional<bool>() << DownloadRequestResult::queued;
        QTest::newRow("rule off") << false << std::optional(false) << DownloadRequestResult::queued;
    }

    void chargingRule()
    {
        QFETCH(bool, chargingOnly);
        QFETCH(std::optional<bool>, answer);
        QFETCH(DownloadRequestResult, result);
        const auto track = nextTrack();
        serveTrack(track);
        rig().service->chargingOnly = chargingOnly;
        if (answer)
            rig().service->chargingProbe = [answer]() -> QCoro::Task<std::optional<bool>> { co_return answer; };
        QCOMPARE(request(track), result);
        QCOMPARE(await(rig().db->find(track.first, track.second)).has_value(), result == DownloadRequestResult::queued);
        // The desktop's own probe always answers that the computer charges.
        QCOMPARE(await(cvIsCharging()), std::optional(true));
        if (result == DownloadRequestResult::queued)
            waitUntilTakenIn(track);
    }

    // The cap counts finished downloads only; exactly full is full.
    void storageCap_data()
    {
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<qint64>("finished");
        QTest::addColumn<DownloadRequestResult>("result");
        QTest::newRow("exactly full") << DownloadService::kGibibyte << DownloadService::kGibibyte << DownloadRequestResult::storageFull;
        QTest::newRow("one byte left") << DownloadService::kGibibyte << DownloadService::kGibibyte - 1 << DownloadRequestResult::queued;
        QTest::newRow("no cap") << qint64(0) << DownloadService::kGibibyte * 9 << DownloadRequestResult::queued;
    }

    void storageCap()
    {
        QFETCH(qint64, cap);
        QFETCH(qint64, finished);
        QFETCH(DownloadRequestResult, result);
        addRow({1, 0}, DownloadStatus::completed, QStringLiteral("a"), finished);
        addRow({1, 1}, DownloadStatus::running, QStringLiteral("b"), DownloadService::kGibibyte * 5);
        rig().service->capBytes = cap;
        const auto track = nextTrack();
        serveTrack(track);
        QCOMPARE(request(track), result);
        QCOMPARE(rig().bodies(QStringLiteral("/downloads/authorize")).size(), result == DownloadRequestResult::queued ? 1 : 0);
        if (result == DownloadRequestResult::queued)
            waitUntilTakenIn(track);
    }

    // Refusals of the service and addresses that are no web addresses write no row and no task.
    void refusedRequests_data()
    {
        QTest::addColumn<QString>("fault");      // "limit", "status" or a reply body
        QTest::addColumn<DownloadRequestResult>("result");
        QTest::newRow("download limit") << "limit" << DownloadRequestResult::limitReached;
        QTest::newRow("server error") << "status" << DownloadRequestResult::failed;
        QTest::newRow("no address") << R"({"ok":true,"data":{"quality":"high"}})" << DownloadRequestResult::failed;
        QTest::newRow("data that is no object") << R"({"ok":true,"data":[1]})" << DownloadRequestResult::failed;
        QTest::newRow("file address") << R"({"ok":true,"data":{"url":"file:///etc/passwd"}})" << DownloadRequestResult::failed;
        QTest::newRow("data address") << R"({"ok":true,"data":{"url":"data:audio/mpeg;base64,SUQz"}})"
                                      << DownloadRequestResult::failed;
        QTest::newRow("web address without host") << R"({"ok":true,"data":{"url":"http:///a.mp3"}})"
                                                   << DownloadRequestResult::failed;
    }

    void refusedRequests()
    {
        QFETCH(QString, fault);
        QFETCH(DownloadRequestResult, result);
        if (fault == u"limit")
            rig().files.service->control(QStringLiteral("download-limit"), {{"limit", 0}});
        else if (fault == u"status")
            failRoute(*rig().files.service, QStringLiteral("/downloads/authorize"), 500);
        else
            failRoute(*rig().files.service, QStringLiteral("/downloads/authorize"), 200, fault.toUtf8());
        const auto track = nextTrack();
        QCOMPARE(request(track), result);
        QCOMPARE(await(rig().db->find(track.first, track.second)), std::nullopt);
        QVERIFY(await(rig().downloader->allTasks()).isEmpty());
    }

    // A track the service keeps from downloads, or does not know, is refused like any other refusal.
    void refusedTracks()
    {
        QCOMPARE(request({1001, 99}), DownloadRequestResult::failed);
        QCOMPARE(request(gatedTrack()), DownloadRequestResult::failed);
        QCOMPARE(await(rig().db->find(gatedTrack().first, gatedTrack().second)), std::nullopt);
    }

    void storageRootThatCannotBeMade()
    {
        const QString blocker = rig().files.files.filePath(QStringLiteral("not-a-folder"));
        writeBytes(blocker, "x");
        rig().service->storageRoot = blocker + QStringLiteral("/downloads");
        const auto track = nextTrack();
        QCOMPARE(request(track), DownloadRequestResult::failed);
        const DownloadRow row = rig().row(track.first, track.second);
        QCOMPARE(row.status, DownloadStatus::failed);
        QCOMPARE(row.error, QString::fromUtf8(kQueueRefusedText));
    }

    // The bodies in their key order, the row and the task the request makes.
    void requestBodiesRowAndTask_data()
    {
        QTest::addColumn<std::optional<QString>>("quality");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("granted");
        QTest::newRow("quality asked") << std::optional(QStringLiteral("middle")) << R"({"post_id":%1,"track_index":%2,"quality":"middle"})"
                                       << "middle";
        QTest::newRow("no quality") << std::optional<QString>() << R"({"post_id":%1,"track_index":%2})" << "max";
    }

    void requestBodiesRowAndTask()
    {
        QFETCH(std::optional<QString>, quality);
        QFETCH(QString, body);
        QFETCH(QString, granted);
        const auto track = nextTrack();
        const qint64 folder = await(rig().db->createFolder(QStringLiteral("سفر")));
        rig().service->wifiOnly = true;
        rig().service->setNetwork({Connection::mobile});
        QCOMPARE(request(track, quality, folder), DownloadRequestResult::queued);
        QCOMPARE(rig().bodies(QStringLiteral("/downloads/authorize")), QStringList{body.arg(track.first).arg(track.second)});

        const DownloadRow row = rig().row(track.first, track.second);
        const QString url = rig().files.address(QStringLiteral("%1-%2-%3%4").arg(track.first).arg(track.second).arg(
            granted, granted == u"middle" ? QStringLiteral(".mp3") : QStringLiteral(".flac")));
        QCOMPARE(row.title, QStringLiteral("Song"));
        QCOMPARE(row.singer, QStringLiteral("Band"));
        QCOMPARE(row.cover, QStringLiteral("https://covers.example/%1.jpg").arg(track.first));
        QCOMPARE(row.quality, granted);
        QCOMPARE(row.remoteUrl, url);
        QCOMPARE(row.folderId, std::optional(folder));
        QCOMPARE(row.status, DownloadStatus::queued);

        const std::optional<DownloadTask> task = await(rig().downloader->taskForId(row.taskId));
        QVERIFY(task);
        QCOMPARE(task->url, url);
        QCOMPARE(task->directory, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/cv_offline");
        QVERIFY(task->filename.startsWith(QStringLiteral("Song - Band-")));
        QCOMPARE(task->group, QStringLiteral("cv_audio"));
        QCOMPARE(task->metaData, QStringLiteral(R"({"post_id":%1,"track_index":%2})").arg(track.first).arg(track.second));
        QCOMPARE(task->displayName, QStringLiteral("Song — Band"));
        QCOMPARE(task->retries, 3);
        QVERIFY(task->requiresWiFi);
        QVERIFY(task->allowPause);
        // Waiting for Wi-Fi: nothing fetched yet.
        QCOMPARE(rig().files.mediaRequests(task->url.mid(task->url.lastIndexOf(u'/') + 1)), 0);
        rig().service->setNetwork({Connection::wifi});
        waitForStatus(track, DownloadStatus::completed);
        QTRY_COMPARE(reports(track), QStringList{QStringLiteral("completed")});
        const QJsonObject report = parsed(rig().bodies(QStringLiteral("/downloads/report")).last());
        QCOMPARE(rig().bodies(QStringLiteral("/downloads/report")).last(),
                 QStringLiteral(R"({"post_id":%1,"track_index":%2,"status":"completed","size":%3})")
                     .arg(track.first).arg(track.second).arg(QFileInfo(rig().row(track.first, track.second).filePath).size()));
        QVERIFY(report.value("size").toInteger() > 0);
    }

    // Asking again for a paused download gives the row a new task; the old one is cancelled.
    void requeueOfAPausedRow()
    {
        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 20}});
        const auto track = nextTrack();
        const QByteArray bytes = serveTrack(track, 1024 * 1024);
        QCOMPARE(request(track), DownloadRequestResult::queued);
        const QString first = rig().row(track.first, track.second).taskId;
        QTRY_VERIFY_WITH_TIMEOUT(rig().row(track.first, track.second).progress > 0, 30000);
        QVERIFY(await(rig().downloader->pause(first)));
        waitForStatus(track, DownloadStatus::paused);
        const DownloadRow paused = rig().row(track.first, track.second);
        QVERIFY(paused.progress > 0);

        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 0}});
        QCOMPARE(request(track), DownloadRequestResult::queued);
        const DownloadRow again = rig().row(track.first, track.second);
        QVERIFY(again.taskId != first);
        QCOMPARE(again.addedAt, paused.addedAt);
        QCOMPARE(rig().bodies(QStringLiteral("/downloads/authorize")).size(), 2);
        waitForStatus(track, DownloadStatus::completed);
        QCOMPARE(rig().log->last(first), TaskStatus::canceled);
        QCOMPARE(fileBytes(rig().row(track.first, track.second).filePath), bytes);
        QTRY_COMPARE(reports(track), QStringList{QStringLiteral("completed")});
    }

    // A paused download asked for again while its old task runs once more: whether the old task
    // finishes while the new request waits for its authorisation or is still transferring when the
    // row takes the new task, the old task's file goes and the new one's stays, in one place, with
    // one report. With another quality the two files have different names.
    void requeueWhileTheOldTaskRuns_data()
    {
        QTest::addColumn<bool>("oldFinishesFirst");
        QTest::addColumn<std::optional<QString>>("quality");
        QTest::newRow("old task finishes first, same file") << true << std::optional<QString>();
        QTest::newRow("old task finishes first, another quality") << true << std::optional(QStringLiteral("middle"));
        QTest::newRow("old task still transferring, same file") << false << std::optional<QString>();
        QTest::newRow("old task still transferring, another quality") << false << std::optional(QStringLiteral("middle"));
    }

    void requeueWhileTheOldTaskRuns()
    {
        QFETCH(bool, oldFinishesFirst);
        QFETCH(std::optional<QString>, quality);
        FakeServiceProcess& fake = *rig().files.service;
        fake.control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 20}});
        const auto track = nextTrack();
        const QByteArray best = serveTrack(track, 1024 * 1024);
        const QByteArray middle = randomBytes(256 * 1024, quint32(track.first));
        const QString middleUrl = rig().files.serve(QStringLiteral("%1-%2-middle.mp3").arg(track.first).arg(track.second), middle);
        QCOMPARE(request(track), DownloadRequestResult::queued);
        const DownloadRow first = rig().row(track.first, track.second);
        QTRY_VERIFY_WITH_TIMEOUT(rig().row(track.first, track.second).progress > 0, 30000);
        await(rig().service->pause(first));
        waitForStatus(track, DownloadStatus::paused);

        // The row still shows the pause when the request reads it; the old task runs again meanwhile.
        fake.control(QStringLiteral("hold"), {{"path", QStringLiteral("/downloads/authorize")}, {"times", 1}});
        QCoro::Task<DownloadRequestResult> again = rig().service->enqueue(ServiceRig::track(track.first, track.second), quality);
        QTRY_COMPARE(rig().bodies(QStringLiteral("/downloads/authorize")).size(), 2);
        if (oldFinishesFirst)
            fake.control(QStringLiteral("pace-media"), {{"chunk", 0}});
        QVERIFY(await(rig().downloader->resume(first.taskId)));
        if (oldFinishesFirst) {
            QTRY_COMPARE_WITH_TIMEOUT(rig().log->last(first.taskId), std::optional(TaskStatus::complete), 30000);
            // Room for the finished file to be taken in, as it would be if nothing held it back.
            static_cast<void>(QTest::qWaitFor([&] { return rig().row(track.first, track.second).status == DownloadStatus::completed; }, 500));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(rig().log->last(first.taskId), std::optional(TaskStatus::running), 30000);
        }
        fake.control(QStringLiteral("release"), {{"path", QStringLiteral("/downloads/authorize")}});
        QCOMPARE(await(std::move(again)), DownloadRequestResult::queued);
        fake.control(QStringLiteral("pace-media"), {{"chunk", 0}});

        waitUntilTakenIn(track);
        const DownloadRow row = rig().row(track.first, track.second);
        QVERIFY(row.taskId != first.taskId);
        QCOMPARE(fileBytes(row.filePath), quality ? middle : best);
        const QStringList urls{first.remoteUrl, middleUrl};
        const QString placed = QFileInfo(row.filePath).absolutePath();
        QCOMPARE(filesOf(placed, track, urls), QStringList{QFileInfo(row.filePath).fileName()});
        QCOMPARE(filesOf(rig().service->workingFolder(), track, urls), QStringList());
        QTRY_COMPARE(reports(track), QStringList{QStringLiteral("completed")});
    }

    // Where a finished file lands, by the custom folder and the row's download folder.
    void finishedFilesArePlaced_data()
    {
        QTest::addColumn<QString>("desktopDir");   // "~" stands for the test's own folder
        QTest::addColumn<QString>("storageRoot");
        QTest::addColumn<QString>("folderName");   // "" for no download folder
        QTest::addColumn<QString>("landing");      // "@" the Downloads folder
        QTest::newRow("no folder") << "" << "" << "" << "@/Lirafon";
        QTest::newRow("download folder") << "" << "" << "My/Mix:1" << "@/Lirafon/My Mix 1";
        QTest::newRow("custom folder") << "~/custom" << "" << "" << "~/custom";
        QTest::newRow("custom folder, download folder") << "~/custom" << "" << "سفر" << "~/custom/سفر";
        QTest::newRow("already in place") << "" << "@/Lirafon" << "" << "@/Lirafon";
    }

    void finishedFilesArePlaced()
    {
        QFETCH(QString, desktopDir);
        QFETCH(QString, storageRoot);
        QFETCH(QString, folderName);
        QFETCH(QString, landing);
        const QString own = rig().files.files.filePath(QStringLiteral("placed-%1").arg(m_next));
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        const auto expand = [&](QString path) { return path.replace(u'~', own).replace(u'@', downloads); };
        rig().service->desktopDir = expand(desktopDir);
        rig().service->storageRoot = expand(storageRoot);
        const std::optional<qint64> folder =
            folderName.isEmpty() ? std::nullopt : std::optional(await(rig().db->createFolder(folderName)));

        const auto track = nextTrack();
        const QByteArray bytes = serveTrack(track);
        QCOMPARE(request(track, std::nullopt, folder), DownloadRequestResult::queued);
        waitForStatus(track, DownloadStatus::completed);
        const DownloadRow row = rig().row(track.first, track.second);
        const QString working = rig().service->workingFolder();
        const QString expected = expand(landing);
        QCOMPARE(QFileInfo(row.filePath).absolutePath(), expected);
        QVERIFY(QFileInfo(row.filePath).fileName().startsWith(QStringLiteral("Song - Band-")));
        QCOMPARE(fileBytes(row.filePath), bytes);
        QCOMPARE(row.sizeBytes, bytes.size());
        QCOMPARE(row.progress, 1.0);
        QCOMPARE(row.completedAt, std::optional(QDateTime::fromSecsSinceEpoch(rig().files.clock->now().toSecsSinceEpoch())));
        QVERIFY(ClientFiles::instance().isClientFile(row.filePath));
        if (expected != working)
            QVERIFY(QDir(working).entryList(QDir::Files).filter(QStringLiteral("Song - Band-")).isEmpty());
        QTRY_COMPARE(reports(track), QStringList{QStringLiteral("completed")});
    }

    // The working folder and what grows in it are the listener's alone, also when an earlier
    // version left the folder open to others.
    void filesBeingFetchedAreTheListenersAlone()
    {
        const QString working = rig().service->workingFolder();
        QVERIFY(QFile::setPermissions(working, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                   | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        rig().restart();
        QCOMPARE(fileMode(working), 0700);
        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 20}});
        const auto track = nextTrack();
        serveTrack(track, 512 * 1024);
        QCOMPARE(request(track), DownloadRequestResult::queued);
        const QString url = rig().row(track.first, track.second).remoteUrl;
        const QString part = working + u'/' + download_naming::fileName(track.first, track.second, url, "Song", "Band") + ".part";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(part), 30000);
        QCOMPARE(fileMode(part), 0600);
        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 0}});
        waitUntilTakenIn(track);
        QCOMPARE(fileMode(rig().row(track.first, track.second).filePath), 0600);
    }

    // A file that cannot be moved into the download folder fails its download with the reason,
    // never shows as finished, and leaves nothing behind in the working folder.
    void placementThatFailsFailsTheDownload()
    {
        const QString own = rig().files.files.filePath(QStringLiteral("unplaced"));
        writeBytes(own + QStringLiteral("/blocker"), "a file where a folder would go");
        rig().service->desktopDir = own + QStringLiteral("/blocker/below");
        const auto track = nextTrack();
        serveTrack(track);
        QCOMPARE(request(track), DownloadRequestResult::queued);
        waitForStatus(track, DownloadStatus::failed);
        const DownloadRow row = rig().row(track.first, track.second);
        QCOMPARE(row.error, QString::fromUtf8(kNotPlacedText));
        QCOMPARE(row.filePath, QString());
        QTRY_COMPARE(reports(track), QStringList{QStringLiteral("failed")});
        QTRY_VERIFY(await(rig().downloader->allTasks()).isEmpty());
        QVERIFY(filesOf(rig().service->workingFolder(), track, {row.remoteUrl}).isEmpty());
    }

    // Every part file belongs to a task at work: a download that fails after its tries takes its
    // part along, and a start removes the parts no task owns while a paused one keeps its own.
    void partFilesBelongToTasksAtWork()
    {
        const QString working = rig().service->workingFolder();
        const auto parts = [&working] { return QDir(working).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden); };
        const auto failing = nextTrack();
        serveTrack(failing, 512 * 1024);
        const QString path = QStringLiteral("download/%1-%2-max.flac").arg(failing.first).arg(failing.second);
        rig().files.service->control(QStringLiteral("cut-media"), {{"path", path}, {"bytes", 100000}, {"times", -1}});
        QCOMPARE(request(failing), DownloadRequestResult::queued);
        const QString taskId = rig().row(failing.first, failing.second).taskId;
        // The first try and three more, each cut short.
        for (int waits = 1; waits <= DownloadService::kRetries; ++waits) {
            QTRY_COMPARE_WITH_TIMEOUT(rig().log->statuses(taskId).count(TaskStatus::waitingToRetry), waits, 30000);
            rig().files.clock->advance(60s);
        }
        waitForStatus(failing, DownloadStatus::failed);
        QTRY_VERIFY(await(rig().downloader->allTasks()).isEmpty());
        QCOMPARE(parts(), QStringList());

        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 20}});
        const auto paused = nextTrack();
        serveTrack(paused, 1024 * 1024);
        QCOMPARE(request(paused), DownloadRequestResult::queued);
        QTRY_VERIFY_WITH_TIMEOUT(rig().row(paused.first, paused.second).progress > 0, 30000);
        await(rig().service->pause(rig().row(paused.first, paused.second)));
        waitForStatus(paused, DownloadStatus::paused);
        const QStringList kept = parts();
        QCOMPARE(kept.size(), 1);
        writeBytes(working + QStringLiteral("/left by a crash.mp3.part"), "half a file");
        rig().restart();
        QCOMPARE(parts(), kept);
    }

    // Across file systems the file is copied in under a hidden name and the source removed.
    void placedAcrossFileSystems()
    {
        const QStorageInfo shm(QStringLiteral("/dev/shm"));
        const QStorageInfo downloads(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
        if (!shm.isValid() || shm.device() == downloads.device() || !QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            QSKIP("/dev/shm is not another writable file system here");
        QTemporaryDir working(QStringLiteral("/dev/shm/lirafon-test-XXXXXX"));
        QVERIFY(working.isValid());
        rig().service->storageRoot = working.path();
        const auto track = nextTrack();
        const QByteArray bytes = serveTrack(track);
        QCOMPARE(request(track), DownloadRequestResult::queued);
        waitForStatus(track, DownloadStatus::completed);
        const DownloadRow row = rig().row(track.first, track.second);
        QCOMPARE(QFileInfo(row.filePath).absolutePath(), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + "/Lirafon");
        QCOMPARE(fileBytes(row.filePath), bytes);
        QVERIFY(QDir(working.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(QDir(QFileInfo(row.filePath).absolutePath()).entryList(QDir::Hidden | QDir::Files).filter(".moving").isEmpty());
    }

    // Titles that once made names no file system takes still download, under the name the naming
    // gives, also when the file is copied across file systems under its longer hidden name.
    void hostileTitlesDownload_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("across");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("Song") << false;
        QTest::newRow("80 CJK characters") << QString(80, u'漢') << false;
        QTest::newRow("80 CJK characters across file systems") << QString(80, u'漢') << true;
        QTest::newRow("70 Devanagari characters across file systems") << QStringLiteral("कि").repeated(35) << true;
        QTest::newRow("override and leading dot") << QStringLiteral(".\u202ESong") << false;
    }

    void hostileTitlesDownload()
    {
        QFETCH(QString, title);
        QFETCH(bool, across);
        const QStorageInfo shm(QStringLiteral("/dev/shm"));
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        if (across && (!shm.isValid() || shm.device() == QStorageInfo(downloads).device()
                       || !QFileInfo(QStringLiteral("/dev/shm")).isWritable()))
            QSKIP("/dev/shm is not another writable file system here");
        QTemporaryDir working(QStringLiteral("/dev/shm/lirafon-test-XXXXXX"));
        if (across)
            rig().service->storageRoot = working.path();
        const auto track = nextTrack();
        const QByteArray bytes = serveTrack(track);
        const TrackLight light = ServiceRig::track(track.first, track.second, title);
        QCOMPARE(await(rig().service->enqueue(light, std::nullopt, std::nullopt)), DownloadRequestResult::queued);
        waitForStatus(track, DownloadStatus::completed);
        const DownloadRow row = rig().row(track.first, track.second);
        QCOMPARE(row.filePath, downloads + QStringLiteral("/Lirafon/")
                                   + download_naming::fileName(track.first, track.second, row.remoteUrl, title, "Band"));
        QCOMPARE(fileBytes(row.filePath), bytes);
        QVERIFY(!QFileInfo(row.filePath).isHidden());
    }

    // A missing file fails with the client's words and a report; a task waiting to try again
    // shows as queued; progress writes the running row's size.
    void updatesChangeTheRow()
    {
        const auto missing = nextTrack();
        rig().files.service->control(QStringLiteral("fail-media"), {{"path", QStringLiteral("download/%1-%2-max.flac").arg(missing.first).arg(missing.second)}, {"status", 404}});
        QCOMPARE(request(missing), DownloadRequestResult::queued);
        waitForStatus(missing, DownloadStatus::failed);
        QCOMPARE(rig().row(missing.first, missing.second).error, QString::fromUtf8(kFailedText));
        QTRY_COMPARE(reports(missing), QStringList{QStringLiteral("failed")});
        QVERIFY(rig().bodies(QStringLiteral("/downloads/report")).last().endsWith(QStringLiteral(R"("status":"failed","size":0})")));

        const auto retried = nextTrack();
        const QByteArray bytes = serveTrack(retried, 512 * 1024);
        const QString path = QStringLiteral("download/%1-%2-max.flac").arg(retried.first).arg(retried.second);
        rig().files.service->control(QStringLiteral("cut-media"), {{"path", path}, {"bytes", 300000}, {"times", 1}});
        QCOMPARE(request(retried), DownloadRequestResult::queued);
        const QString taskId = rig().row(retried.first, retried.second).taskId;
        QTRY_COMPARE_WITH_TIMEOUT(rig().log->last(taskId), std::optional(TaskStatus::waitingToRetry), 30000);
        waitForStatus(retried, DownloadStatus::queued);
        const DownloadRow waiting = rig().row(retried.first, retried.second);
        QCOMPARE(waiting.sizeBytes, bytes.size());
        QVERIFY(waiting.progress > 0 && waiting.progress < 1);
        rig().files.clock->advance(60s);
        waitForStatus(retried, DownloadStatus::completed);
        QCOMPARE(fileBytes(rig().row(retried.first, retried.second).filePath), bytes);
    }

    // A download whose bytes stop coming waits for the connection and its row says so; once the
    // next try brings the bytes, the note goes and the download finishes.
    void waitingForTheConnectionShows()
    {
        rig().files.stallTimeout = 1500ms;
        rig().fresh();
        rig().files.stallTimeout = BackgroundDownloader::Options().stallTimeout;
        const auto track = nextTrack();
        const QByteArray bytes = serveTrack(track, 512 * 1024);
        const QString path = QStringLiteral("download/%1-%2-max.flac").arg(track.first).arg(track.second);
        rig().files.service->control(QStringLiteral("stall-media"), {{"path", path}, {"bytes", 200000}, {"times", 1}});
        QCOMPARE(request(track), DownloadRequestResult::queued);
        QTRY_COMPARE_WITH_TIMEOUT(rig().row(track.first, track.second).error, QString::fromUtf8(kWaitingText), 30000);
        QCOMPARE(rig().row(track.first, track.second).status, DownloadStatus::queued);
        rig().files.clock->advance(60s);
        waitUntilTakenIn(track);
        const DownloadRow row = rig().row(track.first, track.second);
        QCOMPARE(row.error, QString());
        QCOMPARE(fileBytes(row.filePath), bytes);
    }

    // An update of a task that is not its row's, or whose row is gone, changes no row and reports
    // nothing; that task is cancelled with its file.
    void staleTasksChangeNoRow_data()
    {
        QTest::addColumn<bool>("rowRemoved");
        QTest::newRow("the row has another task") << false;
        QTest::newRow("the row is gone") << true;
    }

    void staleTasksChangeNoRow()
    {
        QFETCH(bool, rowRemoved);
        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 20}});
        const auto track = nextTrack();
        serveTrack(track, 1024 * 1024);
        QCOMPARE(request(track), DownloadRequestResult::queued);
        const QString taskId = rig().row(track.first, track.second).taskId;
        QTRY_VERIFY_WITH_TIMEOUT(rig().row(track.first, track.second).progress > 0, 30000);
        if (rowRemoved) {
            QCOMPARE(await(rig().db->remove(track.first, track.second)), 1);
        } else {
            DownloadsCompanion other;
            other.postId = track.first;
            other.trackIndex = track.second;
            other.taskId = QStringLiteral("someone-else");
            other.status = DownloadStatus::paused;
            other.progress = 0.5;
            await(rig().db->upsert(other));
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig().log->last(taskId), std::optional(TaskStatus::canceled), 30000);
        QTRY_COMPARE(await(rig().downloader->taskForId(taskId)), std::nullopt);
        QVERIFY(QDir(rig().service->workingFolder()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
        const std::optional<DownloadRow> row = await(rig().db->find(track.first, track.second));
        QCOMPARE(row.has_value(), !rowRemoved);
        if (row) {
            QCOMPARE(row->status, DownloadStatus::paused);
            QCOMPARE(row->progress, 0.5);
        }
        QVERIFY(reports(track).isEmpty());
    }

    // A cancelled task takes its row along, quietly.
    void cancelledTaskRemovesItsRow()
    {
        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 20}});
        const auto track = nextTrack();
        serveTrack(track, 1024 * 1024);
        QCOMPARE(request(track), DownloadRequestResult::queued);
        const QString taskId = rig().row(track.first, track.second).taskId;
        await(rig().downloader->cancel({taskId}));
        QTRY_COMPARE(await(rig().db->find(track.first, track.second)), std::nullopt);
        QTRY_VERIFY(await(rig().downloader->allTasks()).isEmpty());
        QVERIFY(reports(track).isEmpty());
    }

    // A completion whose record cannot be written fails the download and says so: the placed file,
    // which no row would own, goes; the failure is reported once and the task is done with.
    void completionThatCannotBeRecordedFails()
    {
        const auto track = nextTrack();
        serveTrack(track);
        DatabaseTrigger refuse(rig().dbPath, "refuse_completion", kRefuseCompletion);
        const QString placed = finishWithTheCompletionRefused(track);
        waitForStatus(track, DownloadStatus::failed);
        QCOMPARE(rig().row(track.first, track.second).error, QString::fromUtf8(kFailedText));
        QVERIFY(!QFile::exists(placed));
        QTRY_COMPARE(reports(track), QStringList{QStringLiteral("failed")});
        QTRY_VERIFY(await(rig().downloader->allTasks()).isEmpty());

        refuse.drop();
        rig().restart();
        QCOMPARE(rig().row(track.first, track.second).status, DownloadStatus::failed);
        QCOMPARE(reports(track), QStringList{QStringLiteral("failed")});
    }

    // Where not even the failure can be written, the task is told again at the next start, which
    // finds no file to keep: the row fails then.
    void completionWithoutItsFileFails()
    {
        const auto track = nextTrack();
        serveTrack(track);
        DatabaseTrigger refuse(rig().dbPath, "refuse_completion", kRefuseEnding);
        const QString placed = finishWithTheCompletionRefused(track);
        QTRY_VERIFY(!QFile::exists(placed));
        QCOMPARE(rig().row(track.first, track.second).status, DownloadStatus::running);
        QVERIFY(reports(track).isEmpty());
        refuse.drop();
        rig().restart();
        waitForStatus(track, DownloadStatus::failed);
        QCOMPARE(rig().row(track.first, track.second).error, QString::fromUtf8(kFailedText));
        QTRY_COMPARE(reports(track), QStringList{QStringLiteral("failed")});
        QTRY_VERIFY(await(rig().downloader->allTasks()).isEmpty());
    }

    // After a stop between writing a row and handing its task over, the row gets its task; a task
    // no row owns is cancelled with its part file; finished files are the client's to play.
    void startPutsRowsAndTasksTogether()
    {
        rig().fresh(false);
        const auto orphaned = nextTrack();
        const QByteArray bytes = serveTrack(orphaned);
        DownloadsCompanion row;
        row.postId = orphaned.first;
        row.trackIndex = orphaned.second;
        row.title = QStringLiteral("Song");
        row.singer = QStringLiteral("Band");
        row.remoteUrl = rig().files.address(QStringLiteral("%1-%2-max.flac").arg(orphaned.first).arg(orphaned.second));
        row.taskId = QStringLiteral("never-handed-over");
        row.status = DownloadStatus::queued;
        await(rig().db->upsert(row));

        DownloadTask unowned = rig().files.task(rig().files.address(QStringLiteral("unowned.mp3")), QStringLiteral("unowned.mp3"));
        unowned.metaData = QStringLiteral(R"({"post_id":424242,"track_index":0})");
        unowned.directory = rig().service->workingFolder();
        writeBytes(unowned.partPath(), "half a file");
        QVERIFY(await(rig().downloader->enqueue(unowned)));

        const QString elsewhere = rig().files.files.filePath(QStringLiteral("earlier-run/finished.mp3"));
        writeBytes(elsewhere, "a finished download");
        QVERIFY(!ClientFiles::instance().isClientFile(elsewhere));
        DownloadsCompanion finished;
        finished.postId = 7;
        finished.trackIndex = 7;
        finished.status = DownloadStatus::completed;
        finished.filePath = elsewhere;
        await(rig().db->upsert(finished));

        await(rig().service->init());
        waitForStatus(orphaned, DownloadStatus::completed);
        QCOMPARE(rig().row(orphaned.first, orphaned.second).taskId, QStringLiteral("never-handed-over"));
        QCOMPARE(fileBytes(rig().row(orphaned.first, orphaned.second).filePath), bytes);
        QTRY_VERIFY(!QFile::exists(unowned.partPath()));
        QTRY_COMPARE(await(rig().downloader->taskForId(unowned.taskId)), std::nullopt);
        QTRY_VERIFY(ClientFiles::instance().isClientFile(elsewhere));
    }

    // init runs once, however often it is called; the queue starts at two transfers whatever was
    // set before, and takes 1 to 3.
    void initOnceAndTransfersAtOnce_data()
    {
        QTest::addColumn<std::optional<int>>("concurrency");
        QTest::addColumn<int>("peak");
        QTest::newRow("after start") << std::optional<int>() << 2;
        QTest::newRow("0 gives 1") << std::optional(0) << 1;
        QTest::newRow("7 gives 3") << std::optional(7) << 3;
        QTest::newRow("3") << std::optional(3) << 3;
    }

    void initOnceAndTransfersAtOnce()
    {
        QFETCH(std::optional<int>, concurrency);
        QFETCH(int, peak);
        // A queue of three set on the downloader before counts for nothing once the service starts.
        rig().restart(false);
        await(rig().downloader->configure(TaskQueueLimits{3, 0, 0}));
        QCoro::Task<> first = rig().service->init();
        QCoro::Task<> second = rig().service->init();
        await(std::move(first));
        await(std::move(second));
        QVERIFY(rig().service->initialized());
        QCOMPARE(rig().downloader->notificationTexts().runningTitle, QStringLiteral("در حال دانلود"));
        QCOMPARE(rig().downloader->notificationTexts().completeTitle, QStringLiteral("دانلود شد"));
        QCOMPARE(rig().downloader->notificationTexts().errorTitle, QStringLiteral("دانلود ناموفق"));
        QCOMPARE(rig().downloader->notificationTexts().pausedTitle, QStringLiteral("متوقف شد"));
        QCOMPARE(rig().downloader->notificationTexts().pausedBody, QStringLiteral("{displayName}"));
        if (concurrency)
            await(rig().service->setConcurrency(*concurrency));

        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 32 * 1024}, {"interval_ms", 10}});
        QList<std::pair<qint64, qint64>> tracks;
        for (int i = 0; i < 5; ++i) {
            tracks.append(nextTrack());
            serveTrack(tracks.last(), 320 * 1024);
            QCOMPARE(request(tracks.last()), DownloadRequestResult::queued);
        }
        for (const auto& track : std::as_const(tracks))
            waitForStatus(track, DownloadStatus::completed);
        QCOMPARE(rig().files.service->control(QStringLiteral("media-replies")).toObject().value("peak").toInt(), peak);
        // Followed once: one report each.
        for (const auto& track : std::as_const(tracks))
            QTRY_COMPARE(reports(track), QStringList{QStringLiteral("completed")});
    }
};

LIRAFON_TEST_MAIN(TestDownloadService)
#include "tst_download_service.moc"
