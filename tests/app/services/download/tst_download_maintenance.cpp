// The download service's maintenance against the fake service, a real database file and the real
// downloader: removals that stop the task at work (so that nothing reappears finished), clearing
// everything, the age clean-up on the test's clock, dropping what the service withdrew, a list
// queued into its album's folder, retries into the same folders, and files following their folders.
#include "client_harness.h"
#include "service_rig.h"

#include "services/download/download_placement.h"

using namespace lirafon;
using namespace lirafon::test;
using namespace std::chrono_literals;

namespace {

// Kept as qint64 so that products such as 30 * kDay have the type of the qint64 test column; QTest
// refuses a value whose type differs from its column's.
constexpr qint64 kDay = 24 * 60 * 60;

} // namespace

// One rig serves the whole run, while init() starts a new session and empties the public folder
// before each test function and each data row. Most tests queue real downloads and then look at
// four places: the row in the database, the file on disk, the downloader's tasks and the reports
// the service received. The age and withdrawal tests write bare rows instead, because only the
// rows matter there.
class TestDownloadMaintenance : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServiceRig> m_rig;
    // Handed out in order by nextTrack() and never rewound, so no two tests share a track and its
    // reports. With the data rows counted, a full run takes 22 of them, which demoTracks() has to
    // supply; QList::at() does not tolerate an index past the end.
    QList<std::pair<qint64, qint64>> m_tracks;
    int m_next = 0;

    ServiceRig& rig() { return *m_rig; }
    std::pair<qint64, qint64> nextTrack() { return m_tracks.at(m_next++); }
    // The default target when no desktop folder is set. init() deletes this folder with whatever
    // it holds, so it must resolve to a place that the tests own.
    QString publicFolder() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + QStringLiteral("/Lirafon");
    }

    // Waits only for the answer to the request, not for the download. The quality is left empty,
    // so the service's own choice applies.
    DownloadRequestResult request(std::pair<qint64, qint64> track, std::optional<qint64> folderId = std::nullopt)
    {
        return await(rig().service->enqueue(ServiceRig::track(track.first, track.second), std::nullopt, folderId));
    }
    // Allows 30 seconds, as paced media take a while. On failure the macro returns from this
    // helper alone: the failure is recorded, but the calling test carries on with its next line.
    void waitForStatus(std::pair<qint64, qint64> track, DownloadStatus status)
    {
        QTRY_COMPARE_WITH_TIMEOUT(rig().row(track.first, track.second).status, status, 30000);
    }
    // A finished download of the track, placed as the service places it.
    DownloadRow finished(std::pair<qint64, qint64> track, std::optional<qint64> folderId = std::nullopt)
    {
        // Served before the request, because the task may start fetching as soon as it is queued.
        rig().serveTrack(track);
        // QCOMPARE leaves its function with a bare return, which does not compile in one that
        // returns a DownloadRow; the lambda gives it a void function to leave.
        [&] { QCOMPARE(request(track, folderId), DownloadRequestResult::queued); }();
        waitForStatus(track, DownloadStatus::completed);
        // Read again after completion, so that filePath names the file in its final place.
        return rig().row(track.first, track.second);
    }
    // Writes straight to the database: no task, no file and no report come with the row. That lets
    // a test choose any status and any finishing time.
    void addRow(std::pair<qint64, qint64> track, DownloadStatus status, std::optional<QDateTime> completedAt = std::nullopt)
    {
        DownloadsCompanion row;
        row.postId = track.first;
        row.trackIndex = track.second;
        row.status = status;
        row.completedAt = completedAt;
        await(rig().db->upsert(row));
    }
    bool exists(std::pair<qint64, qint64> track) { return await(rig().db->find(track.first, track.second)).has_value(); }
    // Slows media to 16 KiB every 20 ms. The 1 MiB tracks are 64 such chunks, roughly 1.3 seconds,
    // which leaves time to act on a download while it is still running. Tests set the chunk to 0
    // before they wait for the rest to finish.
    void pace() { rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 20}}); }

private slots:
    void initTestCase()
    {
        m_rig = std::make_unique<ServiceRig>();
        m_tracks = demoTracks();
    }

    void init()
    {
        rig().newSession();
        rig().fresh();
        // Each test counts the files it leaves in the public folder.
        QDir(publicFolder()).removeRecursively();
    }

    void cleanupTestCase() { m_rig.reset(); }

    // A download removed while it runs (or waits) stops: nothing lands in the public folder later,
    // and the service hears "deleted", never "completed".
    void removingADownloadAtWorkStopsIt_data()
    {
        QTest::addColumn<bool>("throughCancel");
        QTest::addColumn<bool>("queued");
        QTest::newRow("running, removed") << false << false;
        QTest::newRow("running, cancelled") << true << false;
        QTest::newRow("queued, removed") << false << true;
    }

    void removingADownloadAtWorkStopsIt()
    {
        QFETCH(bool, throughCancel);
        QFETCH(bool, queued);
        pace();
        // With a single slot, `ahead` occupies it and `track` has to wait behind it.
        if (queued)
            await(rig().service->setConcurrency(1));
        // Both are taken and served in every case, though `ahead` is requested only in the queued
        // one.
        const auto ahead = nextTrack();
        const auto track = nextTrack();
        rig().serveTrack(ahead, 1024 * 1024);
        rig().serveTrack(track, 1024 * 1024);
        if (queued)
            QCOMPARE(request(ahead), DownloadRequestResult::queued);
        QCOMPARE(request(track), DownloadRequestResult::queued);
        // Progress above zero shows that bytes have arrived, so the removal meets a transfer at
        // work and not one about to start.
        if (!queued)
            QTRY_VERIFY_WITH_TIMEOUT(rig().row(track.first, track.second).progress > 0, 30000);
        // Copied before the removal, since the task id is needed afterwards, when the row can no
        // longer be read.
        const DownloadRow row = rig().row(track.first, track.second);
        if (throughCancel)
            await(rig().service->cancel(row));
        else
            await(rig().service->remove(row));
        // Checked without a retry: the row must be gone once the awaited call returns. The task's
        // end may come later, hence the retrying check after it.
        QVERIFY(!exists(track));
        QTRY_COMPARE(rig().log->last(row.taskId), std::optional(TaskStatus::canceled));

        // Let everything else finish: the removed track never comes back.
        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 0}});
        // When `ahead` finishes, its slot becomes free. If the removed track were still in the
        // queue, it would start now and show up in the checks below.
        if (queued)
            waitForStatus(ahead, DownloadStatus::completed);
        // The checks that nothing came back mean something only when no task is left that could
        // still bring it back.
        QTRY_VERIFY(await(rig().downloader->allTasks()).isEmpty());
        QVERIFY(!exists(track));
        // Hidden files are listed too, so a leftover under a dotted name would also be counted.
        // The one file allowed in the queued case is that of `ahead`.
        const QStringList placed = QDir(publicFolder()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(placed.size(), queued ? 1 : 0);
        QVERIFY(QDir(rig().service->workingFolder()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
        // The whole list is compared, so a "completed" beside the "deleted" fails as well.
        QTRY_COMPARE(rig().reports(track), QStringList{QStringLiteral("deleted")});
    }

    // A finished download goes with its file.
    void removingAFinishedDownload()
    {
        const auto track = nextTrack();
        // This copy keeps the path for the check after the row has been removed.
        const DownloadRow row = finished(track);
        QVERIFY(QFile::exists(row.filePath));
        await(rig().service->remove(row));
        QVERIFY(!QFile::exists(row.filePath));
        QVERIFY(!exists(track));
        // Reports are sent without waiting for each other, so they may arrive in either order.
        const auto reported = [this, &track] {
            QStringList statuses = rig().reports(track);
            statuses.sort();
            return statuses;
        };
        // The macro calls reported() again on each try, which gives the later report time to
        // arrive. Sorted, "completed" stands before "deleted" whichever came first.
        QTRY_COMPARE(reported(), (QStringList{QStringLiteral("completed"), QStringLiteral("deleted")}));
    }

    // Clearing takes every file, row and task of ours; the service's clearing may fail unseen.
    void removeAllClearsEverything_data()
    {
        QTest::addColumn<bool>("serviceFails");
        QTest::newRow("service clears") << false;
        QTest::newRow("service fails") << true;
    }

    void removeAllClearsEverything()
    {
        QFETCH(bool, serviceFails);
        const auto done = nextTrack();
        // Finished before pace() is called, so that only the second download is slowed.
        const DownloadRow kept = finished(done);
        pace();
        const auto running = nextTrack();
        rig().serveTrack(running, 1024 * 1024);
        QCOMPARE(request(running), DownloadRequestResult::queued);
        QTRY_VERIFY_WITH_TIMEOUT(rig().row(running.first, running.second).progress > 0, 30000);
        // Needed after the clearing, when the row that holds it is gone.
        const QString runningTask = rig().row(running.first, running.second).taskId;
        // Makes the service answer 500 to the clearing request. The local checks below are the
        // same in both cases, so files, rows and tasks have to go whatever the service says.
        if (serviceFails)
            failRoute(*rig().files.service, QStringLiteral("/downloads"), 500);

        await(rig().service->removeAll());
        QVERIFY(!QFile::exists(kept.filePath));
        QVERIFY(!exists(done) && !exists(running));
        QTRY_COMPARE(rig().log->last(runningTask), std::optional(TaskStatus::canceled));
        QTRY_VERIFY(await(rig().downloader->allTasks()).isEmpty());
        QVERIFY(QDir(publicFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // Looks for a DELETE on exactly "/downloads"; the path of a single download would not
        // match. The request has to be made in the failing case too, where only its answer
        // differs.
        bool cleared = false;
        for (const QJsonValue& request : rig().files.service->requests())
            cleared |= request.toObject().value("method").toString() == u"DELETE"
                    && request.toObject().value("path").toString() == u"/downloads";
        QVERIFY(cleared);
    }

    // Only finished downloads at least that old go, measured on the clock that stamped them.
    void deleteOlderThanCountsDaysOnTheClock_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<qint64>("finishedSecondsAgo");
        QTest::addColumn<DownloadStatus>("status");
        QTest::addColumn<bool>("removed");
        // Zero days removes nothing, even a download finished 30 days ago; it does not mean
        // "everything up to now".
        QTest::newRow("0 days") << 0 << 30 * kDay << DownloadStatus::completed << false;
        // The limit is inclusive: an age of 7 * 86400 = 604800 seconds goes, while the next row,
        // at 604740 seconds, stays.
        QTest::newRow("exactly 7 days") << 7 << 7 * kDay << DownloadStatus::completed << true;
        QTest::newRow("a minute younger") << 7 << 7 * kDay - 60 << DownloadStatus::completed << false;
        // This and the next two rows carry a finishing time well past the limit, so it is the
        // status alone that keeps them.
        QTest::newRow("older, failed") << 7 << 30 * kDay << DownloadStatus::failed << false;
        QTest::newRow("older, queued") << 7 << 30 * kDay << DownloadStatus::queued << false;
        QTest::newRow("older, paused") << 7 << 30 * kDay << DownloadStatus::paused << false;
    }

    void deleteOlderThanCountsDaysOnTheClock()
    {
        QFETCH(int, days);
        QFETCH(qint64, finishedSecondsAgo);
        QFETCH(DownloadStatus, status);
        QFETCH(bool, removed);
        const QDateTime now = rig().files.clock->now();
        // Built from whole seconds. Dropping the milliseconds of `now` can only make the row
        // older, by less than a second, so "exactly 7 days" cannot fall short of the limit and "a
        // minute younger" cannot reach it.
        addRow({1, 0}, status, QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() - finishedSecondsAgo));
        // A download finished this moment, which must survive every case. If it went too, the
        // count would be one too high.
        addRow({1, 1}, DownloadStatus::completed, now);
        QCOMPARE(await(rig().service->deleteOlderThan(days)), removed ? 1 : 0);
        QCOMPARE(exists({1, 0}), !removed);
        QVERIFY(exists({1, 1}));
    }

    // Only the service's boolean "no" removes a download; a malformed item ends the walk, and the
    // list counts as read.
    void revalidateDropsWithdrawnDownloads_data()
    {
        QTest::addColumn<QString>("items");    // the list's items, %1 and %2 the first row's ids
        QTest::addColumn<bool>("firstRemoved");
        QTest::addColumn<bool>("secondRemoved");
        // Follows the first item in the list, so whether post 2 goes shows whether the walk got
        // that far.
        const QString second = QStringLiteral(R"({"post_id":2,"track_index":0,"available":false})");
        QTest::newRow("false") << R"({"post_id":1,"track_index":0,"available":false},)" + second << true << true;
        // Zero, text and a missing value might all pass for "no" in a loose conversion. Here they
        // keep the first download, and the walk still goes on to the second.
        QTest::newRow("0") << R"({"post_id":1,"track_index":0,"available":0},)" + second << false << true;
        QTest::newRow("text false") << R"({"post_id":1,"track_index":0,"available":"false"},)" + second << false << true;
        QTest::newRow("absent") << R"({"post_id":1,"track_index":0},)" + second << false << true;
        QTest::newRow("true") << R"({"post_id":1,"track_index":0,"available":true},)" + second << false << true;
        // Ids are truncated towards zero: 1.7 becomes post 1 and 0.2 becomes track 0, which is the
        // first row.
        QTest::newRow("whole numbers of fractions") << R"({"post_id":1.7,"track_index":0.2,"available":false},)" + second
                                                    << true << true;
        // The middle item has no ids. The first download is already removed by then, and the
        // second is never reached, so it stays although its item says false.
        QTest::newRow("no number halfway") << R"({"post_id":1,"track_index":0,"available":false},{"available":false},)" + second
                                           << true << false;
        QTest::newRow("no object halfway") << R"({"post_id":1,"track_index":0,"available":false},7,)" + second << true << false;
    }

    void revalidateDropsWithdrawnDownloads()
    {
        QFETCH(QString, items);
        QFETCH(bool, firstRemoved);
        QFETCH(bool, secondRemoved);
        // Bare rows without files or tasks, keyed by the ids the lists name.
        addRow({1, 0}, DownloadStatus::completed);
        addRow({2, 0}, DownloadStatus::completed);
        // Despite its name, the helper is used here with status 200, to answer with a handwritten
        // list in place of the fake's own.
        failRoute(*rig().files.service, QStringLiteral("/downloads"), 200,
                  QStringLiteral(R"({"ok":true,"data":{"items":[%1]}})").arg(items).toUtf8());
        const RevalidateResult result = await(rig().service->revalidate());
        // True in the malformed cases as well: a list that breaks off halfway is still a list that
        // was read.
        QVERIFY(result.fetched);
        QCOMPARE(exists({1, 0}), !firstRemoved);
        QCOMPARE(exists({2, 0}), !secondRemoved);
        if (firstRemoved)
            QTRY_COMPARE(rig().reports({1, 0}), QStringList{QStringLiteral("deleted")});
    }

    // The fake's own list: what was reported finished, withdrawn by a control; a refusal is told.
    void revalidateAgainstTheServiceList()
    {
        const auto kept = nextTrack();
        const auto withdrawn = nextTrack();
        finished(kept);
        const DownloadRow gone = finished(withdrawn);
        // The fake lists a download once it has been reported finished, and reports are not waited
        // for by the download itself. Withdrawing before this one arrives could find nothing to
        // withdraw.
        QTRY_COMPARE(rig().reports(withdrawn), QStringList{QStringLiteral("completed")});
        rig().files.service->control(QStringLiteral("withdraw-download"),
                                     {{"post_id", withdrawn.first}, {"track_index", withdrawn.second}});
        QVERIFY(await(rig().service->revalidate()).fetched);
        QVERIFY(exists(kept));
        QVERIFY(!exists(withdrawn));
        QVERIFY(!QFile::exists(gone.filePath));

        // A refusal in the service's own form: its message reaches the caller unchanged, and no
        // download is dropped on the strength of it.
        failRoute(*rig().files.service, QStringLiteral("/downloads"), 403,
                  R"({"ok":false,"error":{"code":"forbidden","message":"اجازه ندارید."}})");
        const RevalidateResult refused = await(rig().service->revalidate());
        QVERIFY(!refused.fetched);
        QCOMPARE(refused.refusal, QStringLiteral("اجازه ندارید."));
        QVERIFY(exists(kept));
        // An answer that is not even JSON must count as not fetched, not as an empty list.
        failRoute(*rig().files.service, QStringLiteral("/downloads"), 500, "not json");
        QVERIFY(!await(rig().service->revalidate()).fetched);
    }

    // A list goes into its album's folder (reused by exact name, none for a blank name), skips
    // tracks without a source, and stops at the service's limit.
    void enqueueAllIntoTheAlbumFolder()
    {
        QList<TrackLight> tracks;
        for (int i = 0; i < 5; ++i) {
            const auto track = nextTrack();
            rig().serveTrack(track);
            tracks.append(ServiceRig::track(track.first, track.second));
        }
        tracks[1].hasSource = false;
        rig().files.service->control(QStringLiteral("download-limit"), {{"limit", 2}});
        // Sourceless second: the first and third are queued, the fourth meets the limit.
        QCOMPARE(await(rig().service->enqueueAll(tracks, QStringLiteral(" سفر "))), 2);
        // Two requests granted and one refused. The sourceless track is passed over before the
        // service is asked, and after the refusal the fifth is not asked about at all.
        QCOMPARE(rig().bodies(QStringLiteral("/downloads/authorize")).size(), 3);
        const QList<DownloadFolderRow> folders = await(rig().db->watchFolders()->first());
        // The blanks around the album's name are trimmed before the folder is made.
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders.first().name, QStringLiteral("سفر"));
        QCOMPARE(rig().row(tracks[0].postId, tracks[0].trackIndex).folderId, std::optional(folders.first().id));
        QVERIFY(!exists({tracks[1].postId, tracks[1].trackIndex}));
        QVERIFY(!exists({tracks[3].postId, tracks[3].trackIndex}));

        rig().files.service->control(QStringLiteral("download-limit"), {{"limit", 100}});
        // The trimmed name matches the stored one, so the count of folders stays at one and the
        // track gets the same folder id.
        QCOMPARE(await(rig().service->enqueueAll({tracks[3]}, QStringLiteral("سفر"))), 1);
        QCOMPARE(await(rig().db->watchFolders()->first()).size(), 1);
        QCOMPARE(rig().row(tracks[3].postId, tracks[3].trackIndex).folderId, std::optional(folders.first().id));
        // Three spaces trim to nothing: the track is still queued, but no folder is made and its
        // row has none.
        QCOMPARE(await(rig().service->enqueueAll({tracks[4]}, QStringLiteral("   "))), 1);
        QCOMPARE(await(rig().db->watchFolders()->first()).size(), 1);
        QCOMPARE(rig().row(tracks[4].postId, tracks[4].trackIndex).folderId, std::nullopt);
    }

    // Failed downloads are asked for again with their quality, each into its own folder.
    void retryFailedKeepsFolders()
    {
        const qint64 folder = await(rig().db->createFolder(QStringLiteral("Mix")));
        const auto track = nextTrack();
        // Only the first fetch of this file fails, with a 404; the retry then gets the bytes.
        rig().files.service->control(QStringLiteral("fail-media"),
                                     {{"path", QStringLiteral("download/%1-%2-max.flac").arg(track.first).arg(track.second)},
                                      {"status", 404}, {"times", 1}});
        rig().serveTrack(track);
        QCOMPARE(request(track, folder), DownloadRequestResult::queued);
        waitForStatus(track, DownloadStatus::failed);
        await(rig().service->retryFailed());
        // retryFailed() returns before the downloads it queued are done, so completion is waited
        // for separately.
        waitForStatus(track, DownloadStatus::completed);
        const DownloadRow row = rig().row(track.first, track.second);
        QCOMPARE(row.folderId, std::optional(folder));
        QCOMPARE(QFileInfo(row.filePath).absolutePath(), publicFolder() + QStringLiteral("/Mix"));
        // The body is compared as text, so the order of its keys counts too. The quality is named
        // outright, although the first request left it open.
        QCOMPARE(rig().bodies(QStringLiteral("/downloads/authorize")).last(),
                 QStringLiteral(R"({"post_id":%1,"track_index":%2,"quality":"max"})").arg(track.first).arg(track.second));
    }

    // Pause and resume through the rows; a task the downloader cannot resume is queued again.
    void pauseAndResume()
    {
        pace();
        const auto track = nextTrack();
        // The served bytes are kept to compare with the finished file.
        const QByteArray bytes = rig().serveTrack(track, 1024 * 1024);
        QCOMPARE(request(track), DownloadRequestResult::queued);
        QTRY_VERIFY_WITH_TIMEOUT(rig().row(track.first, track.second).progress > 0, 30000);
        await(rig().service->pause(rig().row(track.first, track.second)));
        // The pause takes effect in the row later than the call returns; resuming earlier could
        // meet a task that is still running.
        waitForStatus(track, DownloadStatus::paused);
        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 0}});
        await(rig().service->resume(rig().row(track.first, track.second)));
        waitForStatus(track, DownloadStatus::completed);
        // Comparing every byte shows that the two parts join exactly: a piece lost or written
        // twice at the seam would pass a check of the status alone.
        QCOMPARE(fileBytes(rig().row(track.first, track.second).filePath), bytes);

        // Waiting for Wi-Fi, the task is not paused: resuming it hands the same task over again.
        rig().service->wifiOnly = true;
        // The network is set before the request, so the task waits from the start and its row
        // stays queued.
        rig().service->setNetwork({Connection::mobile});
        const auto waiting = nextTrack();
        rig().serveTrack(waiting);
        QCOMPARE(request(waiting), DownloadRequestResult::queued);
        const DownloadRow row = rig().row(waiting.first, waiting.second);
        await(rig().service->resume(row));
        // A second hand-over must replace the waiting task, not add another beside it.
        QTRY_COMPARE(await(rig().downloader->allTasks()).size(), 1);
        rig().service->setNetwork({Connection::wifi});
        waitForStatus(waiting, DownloadStatus::completed);
        // The same id shows that the row still belongs to the original task and was not queued
        // anew.
        QCOMPARE(rig().row(waiting.first, waiting.second).taskId, row.taskId);
    }

    // Files follow their folder: moved in, renamed along, brought back when the folder goes.
    void filesFollowTheirFolders()
    {
        const auto track = nextTrack();
        const DownloadRow row = finished(track);
        // The file keeps this name through all three moves; only its folder changes.
        const QString name = QFileInfo(row.filePath).fileName();
        // The slash becomes a space on disk, giving "My Mix". Left as it is, it would make a
        // folder inside a folder.
        const qint64 folder = await(rig().db->createFolder(QStringLiteral("My/Mix")));

        await(rig().service->setTrackFolder(row, folder));
        // Read again after each step, because `row` goes on holding the path from before the move.
        DownloadRow moved = rig().row(track.first, track.second);
        QCOMPARE(moved.folderId, std::optional(folder));
        QCOMPARE(moved.filePath, publicFolder() + QStringLiteral("/My Mix/") + name);
        QVERIFY(QFile::exists(moved.filePath));
        QVERIFY(!QFile::exists(row.filePath));

        // The directory's name changes with the folder's, and the path stored in the row has to
        // follow, or it would point at nothing.
        await(rig().service->renameFolderWithFiles(folder, QStringLiteral("سفر")));
        moved = rig().row(track.first, track.second);
        QCOMPARE(moved.filePath, publicFolder() + QStringLiteral("/سفر/") + name);
        QVERIFY(QFile::exists(moved.filePath));

        // Only the folder goes. Its file returns to the top of the public folder, and the row
        // loses its folder id.
        await(rig().service->deleteFolderKeepFiles(folder));
        moved = rig().row(track.first, track.second);
        QCOMPARE(moved.folderId, std::nullopt);
        QCOMPARE(moved.filePath, publicFolder() + u'/' + name);
        QVERIFY(QFile::exists(moved.filePath));
        QVERIFY(await(rig().db->watchFolders()->first()).isEmpty());
    }

    // An empty setting means the Lirafon folder in Downloads; any other is returned as it is, with
    // no subfolder added.
    void currentDesktopDir()
    {
        QCOMPARE(rig().service->currentDesktopDir(), publicFolder());
        const QString custom = rig().files.files.filePath(QStringLiteral("Music"));
        rig().service->desktopDir = custom;
        QCOMPARE(rig().service->currentDesktopDir(), custom);
        rig().service->desktopDir.clear();
    }
};

LIRAFON_TEST_MAIN(TestDownloadMaintenance)
#include "tst_download_maintenance.moc"
