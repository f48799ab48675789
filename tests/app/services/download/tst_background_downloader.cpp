// The background downloader against the fake service over real HTTP: transfers that resume with
// a range into an identical file, start over when the server sends the whole file, try again after
// pauses on the test's clock, stop at the limit of transfers at once, keep their part file when
// paused, wait for Wi-Fi or for the network, refuse addresses that are not web addresses, and
// tell a final status again after a restart until it is acknowledged, and fail a task for want of
// room without ending the program.
#include "download_fixture.h"
#include "small_disk.h"

using namespace lirafon;
using namespace lirafon::test;
using namespace std::chrono_literals;

// Each test serves random bytes from the one shared fake service, tells it by control orders how
// to misbehave, and gives the task to a downloader of its own. An UpdateLog is attached before
// start(), so that statuses told during the start are caught too. The tests then compare three
// things: the updates in the log, the files on disk and the requests that the service counted.
// Retry pauses run on the fixture's clock, which stands still until a test advances it, while
// transfers and the QTRY waits run in real time.
class TestBackgroundDownloader : public QObject {
    Q_OBJECT

private:
    // Built in initTestCase and let go in cleanupTestCase, so its service and folders are shared
    // by every test and data row. File names must therefore differ between rows.
    std::unique_ptr<DownloadFixture> m_fixture;

    DownloadFixture& fixture() { return *m_fixture; }

    static bool finished(const UpdateLog& log, const QString& taskId)
    {
        // Empty while the log holds no status for the task, which counts as not finished.
        const std::optional<TaskStatus> last = log.last(taskId);
        return last && isFinal(*last);
    }

    // Moves the clock on past the pause before each further try until the task has ended.
    void advanceUntilFinished(const UpdateLog& log, const QString& taskId)
    {
        // The clock stays put until the first try has ended or paused, so a transfer under way
        // sees no jump in time.
        QTRY_VERIFY_WITH_TIMEOUT(finished(log, taskId) || log.last(taskId) == TaskStatus::waitingToRetry, 30000);
        while (!finished(log, taskId)) {
            // Counted before the clock moves, so the waits below can tell new statuses from the
            // old waitingToRetry.
            const qsizetype told = log.statuses(taskId).size();
            // The step must be no shorter than the longest pause before a try, or no status would
            // follow and the next wait would run out.
            fixture().clock->advance(60s);
            // Two new statuses are needed: the first is the return to the queue, the second shows
            // what came of it. With enqueued, running and waitingToRetry told (3), a fourth,
            // enqueued, is not enough; the fifth is. Checking for waitingToRetry straight away
            // would match the old one and move the clock again too early.
            QTRY_VERIFY_WITH_TIMEOUT(log.statuses(taskId).size() > told + 1 || finished(log, taskId), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(finished(log, taskId) || log.last(taskId) == TaskStatus::waitingToRetry, 30000);
        }
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<DownloadFixture>(); }
    // QtTest runs this before each data row as well, so request counts and control orders from one
    // row do not reach the next. The exact counts below depend on it.
    void init() { fixture().service->reset(); }
    void cleanupTestCase() { m_fixture.reset(); }

    // Broken off part way, the transfer resumes where it stopped, asking for the rest with the
    // file's validator, and the file comes out whole.
    void resumesACutTransferWithARange()
    {
        const QByteArray bytes = randomBytes(1500 * 1024, 1);
        const QString url = fixture().serve(QStringLiteral("cut.bin"), bytes);
        // The file has 1536000 bytes and the connection is cut once after 600000, so the second
        // request meets no further trouble.
        fixture().service->control(QStringLiteral("cut-media"), {{"path", "download/cut.bin"}, {"bytes", 600000}, {"times", 1}});
        auto downloader = fixture().downloader();
        UpdateLog log(*downloader);
        await(downloader->start());
        const DownloadTask task = fixture().task(url, QStringLiteral("cut.bin"));
        QVERIFY(await(downloader->enqueue(task)));
        advanceUntilFinished(log, task.taskId);

        QCOMPARE(log.last(task.taskId), TaskStatus::complete);
        QCOMPARE(fileBytes(task.filePath()), bytes);
        QVERIFY(!QFile::exists(task.partPath()));
        // One entry for each request for the file, holding its range. An empty string means that
        // none was asked for.
        const QJsonArray ranges = fixture().service->control(QStringLiteral("media-ranges")).toArray();
        QCOMPARE(ranges.size(), 2);
        QCOMPARE(ranges[0].toString(), QString());
        QVERIFY(ranges[1].toString().startsWith(QStringLiteral("bytes=")));
        // A range from zero would fetch everything again and still give a correct file, so the
        // start has to be checked apart from the content.
        QVERIFY(ranges[1].toString() != QStringLiteral("bytes=0-"));
        // A retry passes through the queue again, which is why enqueued and running each appear
        // twice. The list also shows that the cut itself is told as waitingToRetry and not as a
        // failure.
        QCOMPARE(log.statuses(task.taskId),
                 (QList<TaskStatus>{TaskStatus::enqueued, TaskStatus::running, TaskStatus::waitingToRetry, TaskStatus::enqueued,
                                    TaskStatus::running, TaskStatus::complete}));
        QCOMPARE(log.progress(task.taskId), 1.0);
    }

    // The part file is thrown away when the server answers with the whole file: because it does
    // not do ranges, or because the file changed between the tries.
    void wholeAnswerStartsTheFileOver_data()
    {
        QTest::addColumn<bool>("fileChanges");
        QTest::newRow("server ignores the range") << false;
        QTest::newRow("file changed between tries") << true;
    }

    void wholeAnswerStartsTheFileOver()
    {
        QFETCH(bool, fileChanges);
        // The flag prints as 0 or 1, giving each row its own served file and part file.
        const QString name = QStringLiteral("whole-%1.bin").arg(fileChanges);
        const QString url = fixture().serve(name, randomBytes(1024 * 1024, 2));
        fixture().service->control(QStringLiteral("cut-media"), {{"path", "download/" + name}, {"bytes", 400000}, {"times", 1}});
        // Read back from the served folder, because the random bytes were not kept when they were
        // made.
        QByteArray expected = fileBytes(fixture().media.filePath("download/" + name));
        auto downloader = fixture().downloader();
        UpdateLog log(*downloader);
        await(downloader->start());
        const DownloadTask task = fixture().task(url, name);
        QVERIFY(await(downloader->enqueue(task)));
        // The server's behaviour may change only between the two tries. The test's clock stands
        // still here, so the second try cannot begin before the change below is in place.
        QTRY_COMPARE_WITH_TIMEOUT(log.last(task.taskId), std::optional(TaskStatus::waitingToRetry), 30000);
        if (fileChanges) {
            // The new file has 921600 bytes, more than the 400000 at which the first try was cut.
            // A range from there would still fit it, so the length alone cannot reveal the change,
            // and joining the two would give a mixed file.
            expected = randomBytes(900 * 1024, 3);
            fixture().serve(name, expected);
        } else {
            // The content stays the same here, but the answer begins at byte 0. Appended to what
            // had arrived, it would make a file longer than the 1048576 bytes expected.
            fixture().service->control(QStringLiteral("ignore-range"), {{"path", "download/" + name}});
        }
        advanceUntilFinished(log, task.taskId);
        QCOMPARE(log.last(task.taskId), TaskStatus::complete);
        QCOMPARE(fileBytes(task.filePath()), expected);
    }

    // A missing file ends at once; server failures end after the first try and three more.
    void failuresEndTheTask_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("times");
        QTest::addColumn<TaskStatus>("ending");
        // What the service counted, which shows whether the downloader really stopped asking and
        // not just what status it told.
        QTest::addColumn<int>("requests");
        // With times at -1 the failure never wears off, so the ending depends on the downloader
        // alone.
        QTest::newRow("404") << 404 << -1 << TaskStatus::notFound << 1;
        QTest::newRow("500 on every try") << 500 << -1 << TaskStatus::failed << 4;
        // The three failures use up every further try but the last: requests 1 to 3 get a 500 and
        // request 4 gets the file.
        QTest::newRow("500 on three tries, then the file") << 500 << 3 << TaskStatus::complete << 4;
        QTest::newRow("403 is not tried again") << 403 << -1 << TaskStatus::failed << 1;
    }

    void failuresEndTheTask()
    {
        QFETCH(int, status);
        QFETCH(int, times);
        QFETCH(TaskStatus, ending);
        QFETCH(int, requests);
        // Both values are in the name because status 500 has two rows, which would otherwise share
        // one file.
        const QString name = QStringLiteral("fails-%1-%2.bin").arg(status).arg(times);
        const QByteArray bytes = randomBytes(64 * 1024, 4);
        const QString url = fixture().serve(name, bytes);
        fixture().service->control(QStringLiteral("fail-media"), {{"path", "download/" + name}, {"status", status}, {"times", times}});
        auto downloader = fixture().downloader();
        UpdateLog log(*downloader);
        await(downloader->start());
        const DownloadTask task = fixture().task(url, name);
        QVERIFY(await(downloader->enqueue(task)));
        advanceUntilFinished(log, task.taskId);
        QCOMPARE(log.last(task.taskId), ending);
        QCOMPARE(fixture().mediaRequests(name), requests);
        // Checked in both directions: the file is there after complete, and no file has taken the
        // final name after a failure.
        QCOMPARE(QFile::exists(task.filePath()), ending == TaskStatus::complete);
        if (ending != TaskStatus::complete)
            QVERIFY(!log.updates.last().error.isEmpty());
    }

    // Never more transfers than allowed; a lowered limit applies as transfers end.
    void atMostSoManyTransfersAtOnce_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }

    void atMostSoManyTransfersAtOnce()
    {
        QFETCH(int, limit);
        // At 32 KiB every 10 ms, a file of 256 KiB takes 8 chunks, about 80 ms. Without the slow
        // pace a transfer could end before the next began, and the peak would say nothing.
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 32 * 1024}, {"interval_ms", 10}});
        auto downloader = fixture().downloader();
        UpdateLog log(*downloader);
        // Set before the start, so that the limit holds from the first transfer.
        await(downloader->configure(TaskQueueLimits{limit, 0, 0}));
        await(downloader->start());
        QList<DownloadTask> tasks;
        // Six tasks are twice the highest limit tested, so some have to queue in every row.
        for (int i = 0; i < 6; ++i) {
            const QString name = QStringLiteral("many-%1-%2.bin").arg(limit).arg(i);
            tasks.append(fixture().task(fixture().serve(name, randomBytes(256 * 1024, 10 + i)), name));
            QVERIFY(await(downloader->enqueue(tasks.last())));
        }
        for (const DownloadTask& task : std::as_const(tasks))
            QTRY_COMPARE_WITH_TIMEOUT(log.last(task.taskId), std::optional(TaskStatus::complete), 60000);
        // The peak must equal the limit and not merely stay below it, so a downloader that leaves
        // allowed places empty fails too.
        QCOMPARE(fixture().service->control(QStringLiteral("media-replies")).toObject().value("peak").toInt(), limit);
    }

    void lowerLimitAppliesAsTransfersEnd()
    {
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 10}});
        auto downloader = fixture().downloader();
        UpdateLog log(*downloader);
        await(downloader->configure(TaskQueueLimits{3, 0, 0}));
        await(downloader->start());
        QList<DownloadTask> tasks;
        for (int i = 0; i < 6; ++i) {
            const QString name = QStringLiteral("lower-%1.bin").arg(i);
            tasks.append(fixture().task(fixture().serve(name, randomBytes(256 * 1024, 20 + i)), name));
            QVERIFY(await(downloader->enqueue(tasks.last())));
        }
        // Counts from the log: a running status adds one and a complete takes one away, so three
        // starts and one end give 2. This holds as long as no task here is paused, cancelled or
        // tried again; the last check of the test confirms that each ran once.
        const auto running = [&log] {
            int count = 0;
            for (const TaskUpdate& update : std::as_const(log.updates)) {
                if (update.kind == TaskUpdate::Kind::status)
                    count += update.status == TaskStatus::running ? 1 : update.status == TaskStatus::complete ? -1 : 0;
            }
            return count;
        };
        // The limit is lowered only with all three places taken, so that there are transfers above
        // the new limit.
        QTRY_COMPARE(running(), 3);
        await(downloader->configure(TaskQueueLimits{1, 0, 0}));
        // Marks where the log stood once the new limit was in force. The check below starts from
        // here.
        const qsizetype lowered = log.updates.size();
        // Counted again and not taken as 3, since a transfer may have ended while configure was
        // awaited.
        int atOnce = running();
        for (const DownloadTask& task : std::as_const(tasks))
            QTRY_COMPARE_WITH_TIMEOUT(log.last(task.taskId), std::optional(TaskStatus::complete), 60000);
        // Those running went on to the end; after that, one at a time.
        for (qsizetype at = lowered; at < log.updates.size(); ++at) {
            const TaskUpdate& update = log.updates[at];
            if (update.kind != TaskUpdate::Kind::status)
                continue;
            if (update.status == TaskStatus::running) {
                // A start is allowed only when nothing else runs. From 3, the count has to fall
                // through 2 and 1 to 0 before the fourth task may begin, and each later one again
                // has to find 0.
                QCOMPARE(atOnce, 0);
                ++atOnce;
            } else if (update.status == TaskStatus::complete) {
                --atOnce;
            }
        }
        // Lowering the limit must not stop a transfer and start it again later, which would show
        // as a second running status.
        for (const DownloadTask& task : std::as_const(tasks))
            QCOMPARE(log.statuses(task.taskId).count(TaskStatus::running), 1);
    }

    // A connection closed under a transfer, by the server or around the client's own stop of
    // another transfer or a refused answer, never leaves the task running with nothing on the wire:
    // each is tried again and ends, and the removed one alone is cancelled.
    void closedConnectionsNeverFreezeATask_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("cut as another is removed") << "cut-remove";
        QTest::newRow("another removed, then cut") << "remove-cut";
        QTest::newRow("refused, then cut as another is removed") << "refuse-cut-remove";
        QTest::newRow("both cut, another removed") << "cut-both-remove";
    }

    void closedConnectionsNeverFreezeATask()
    {
        QFETCH(QString, moment);
        // At 8 KiB every 10 ms, 768 KiB takes 96 chunks, nearly a second, which leaves time to cut
        // and cancel in mid-transfer.
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 8 * 1024}, {"interval_ms", 10}});
        auto downloader = fixture().downloader();
        UpdateLog log(*downloader);
        // With two places for three tasks, the first two run and the third waits for a place to
        // come free.
        await(downloader->configure(TaskQueueLimits{2, 0, 0}));
        await(downloader->start());
        QList<DownloadTask> tasks;
        QList<QByteArray> contents;
        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("closed-%1-%2.bin").arg(moment).arg(i);
            contents.append(randomBytes(768 * 1024, 50 + i));
            tasks.append(fixture().task(fixture().serve(name, contents.last()), name));
            QVERIFY(await(downloader->enqueue(tasks.last())));
        }
        // The references are taken after the list is filled, because an append may move its
        // elements.
        const DownloadTask& first = tasks[0];
        const DownloadTask& removed = tasks[1];
        const DownloadTask& waiting = tasks[2];
        // Both transfers must have bytes behind them, so that the cut and the cancel hit a body
        // under way and not a request still being made.
        QTRY_VERIFY_WITH_TIMEOUT(log.progress(first.taskId) > 0.1 && log.progress(removed.taskId) > 0.1, 30000);
        const auto cut = [&](const DownloadTask& task) {
            fixture().service->control(QStringLiteral("drop-media"), {{"path", "download/" + task.filename}});
        };
        const auto refuseNext = [&](const DownloadTask& task) {
            fixture().service->control(QStringLiteral("fail-media"), {{"path", "download/" + task.filename}, {"status", 503}, {"times", 1}});
        };
        if (moment == u"cut-remove") {
            // The cancel follows with no wait for the log in between, so that the client may have
            // to deal with the lost connection and its own stop at the same time.
            cut(first);
            await(downloader->cancel({removed.taskId}));
        } else if (moment == u"remove-cut") {
            await(downloader->cancel({removed.taskId}));
            // Progress of the third task shows that it has taken the place the cancelled one left.
            // The cut then comes while the other place is newly in use.
            QTRY_VERIFY_WITH_TIMEOUT(log.progress(waiting.taskId) > 0, 30000);
            cut(first);
        } else if (moment == u"refuse-cut-remove") {
            // The refusal is set up before the cut, so that it meets the very next request. The
            // first task thus goes through a cut, a 503 and then a try that can succeed.
            refuseNext(first);
            cut(first);
            await(downloader->cancel({removed.taskId}));
        } else {
            cut(first);
            cut(removed);
            await(downloader->cancel({removed.taskId}));
        }
        // Every pause before another try passes; a task left running with nothing on the wire
        // would never end.
        const auto ended = [&] {
            return finished(log, first.taskId) && finished(log, removed.taskId) && finished(log, waiting.taskId);
        };
        // The comma expression moves the clock a minute on at every poll. Three tasks can each be
        // in a pause of their own, so this does not wait for a particular status before advancing.
        QTRY_VERIFY_WITH_TIMEOUT((fixture().clock->advance(60s), ended()), 60000);
        // Cancelling wins over the cut: even where the removed transfer lost its connection first,
        // it must not be tried again.
        QCOMPARE(log.last(removed.taskId), TaskStatus::canceled);
        QCOMPARE(log.last(first.taskId), TaskStatus::complete);
        QCOMPARE(log.last(waiting.taskId), TaskStatus::complete);
        QCOMPARE(fileBytes(first.filePath()), contents[0]);
        QCOMPARE(fileBytes(waiting.filePath()), contents[2]);
        QVERIFY(!QFile::exists(removed.partPath()));
        // The service must hold no open reply in the end, so no connection was left behind. It is
        // polled, as the service may notice a close a little later.
        QTRY_COMPARE(fixture().service->control(QStringLiteral("media-replies")).toObject().value("open").toInt(), 0);
    }

    // However long the server is out of reach (the bytes stop coming, then connections are
    // refused), a task waits for it without spending a try and says that it waits; once the
    // server is back, the transfer goes on from where it stopped.
    void outagesAreWaitedOut()
    {
        const QByteArray bytes = randomBytes(1024 * 1024, 60);
        const QString url = fixture().serve(QStringLiteral("outage.bin"), bytes);
        // After 300000 bytes the service goes silent, so it is the downloader's stall timeout that
        // has to notice.
        fixture().service->control(QStringLiteral("stall-media"), {{"path", "download/outage.bin"}, {"bytes", 300000}, {"times", 1}});
        // Set just for the downloader made on the next line and put back at once, so that later
        // tests get the usual timeout. The wait runs in real time, hence the short value.
        fixture().stallTimeout = 1500ms;
        auto downloader = fixture().downloader();
        fixture().stallTimeout = BackgroundDownloader::Options().stallTimeout;
        UpdateLog log(*downloader);
        await(downloader->start());
        DownloadTask task = fixture().task(url, QStringLiteral("outage.bin"));
        // One try is far fewer than the outages that follow, so a downloader that spent tries on
        // them would fail the task early. It is not 0, so that the check below can see the number
        // unchanged.
        task.retries = 1;
        QVERIFY(await(downloader->enqueue(task)));
        // The status alone would also fit an ordinary retry; the error has to say that the server
        // is out of reach.
        const auto waiting = [&] {
            if (log.last(task.taskId) != TaskStatus::waitingToRetry)
                return false;
            // Searched from the end, since the log may hold progress updates or other tasks after
            // the status. The check above has already found a status for this task, so the search
            // always hits.
            const auto told = std::find_if(log.updates.crbegin(), log.updates.crend(), [&](const TaskUpdate& update) {
                return update.task.taskId == task.taskId && update.kind == TaskUpdate::Kind::status;
            });
            return isUnreachableError(told->error);
        };
        QTRY_VERIFY_WITH_TIMEOUT(waiting(), 30000);
        QCOMPARE(QFileInfo(task.partPath()).size(), 300000);

        fixture().service->stop();
        for (int pause = 0; pause < 8; ++pause) {
            const qsizetype told = log.statuses(task.taskId).size();
            fixture().clock->advance(60s);
            // Queued again and out of reach again, never told running while no answer comes.
            QTRY_VERIFY_WITH_TIMEOUT(log.statuses(task.taskId).size() >= told + 2 && waiting(), 30000);
            // The part before told is left out because the first try did run, before the stall.
            QVERIFY(!log.statuses(task.taskId).mid(told).contains(TaskStatus::running));
        }
        QCOMPARE(await(downloader->allTasks()).value(0).retriesLeft, 1);

        // The server being back is not enough: the task still sits out its pause, which ends when
        // the clock moves.
        fixture().service->restart();
        fixture().clock->advance(60s);
        QTRY_COMPARE_WITH_TIMEOUT(log.last(task.taskId), std::optional(TaskStatus::complete), 30000);
        QCOMPARE(fileBytes(task.filePath()), bytes);
        // The range begins exactly where the stall left the part file, so eight failed attempts
        // neither lost nor repeated a byte.
        QCOMPARE(fixture().service->control(QStringLiteral("media-ranges")).toArray().last().toString(),
                 QStringLiteral("bytes=300000-"));
    }

    // A paused transfer keeps what arrived and goes on from there.
    void pauseKeepsThePartFile()
    {
        // At 16 KiB every 10 ms the 1 MiB takes 64 chunks, about 640 ms, so a pause at one fifth
        // comes well before the end.
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 10}});
        const QByteArray bytes = randomBytes(1024 * 1024, 30);
        const QString url = fixture().serve(QStringLiteral("paused.bin"), bytes);
        auto downloader = fixture().downloader();
        UpdateLog log(*downloader);
        await(downloader->start());
        const DownloadTask task = fixture().task(url, QStringLiteral("paused.bin"));
        QVERIFY(await(downloader->enqueue(task)));
        QTRY_VERIFY_WITH_TIMEOUT(log.progress(task.taskId) >= 0.2, 30000);
        QVERIFY(await(downloader->pause(task.taskId)));
        // The status comes by the update stream, once the transfer has let go of the part file.
        QTRY_COMPARE_WITH_TIMEOUT(log.last(task.taskId), std::optional(TaskStatus::paused), 10000);
        // Measured only after the paused status, because the file may still grow until then. The
        // range checked at the end depends on this size.
        const qint64 kept = QFileInfo(task.partPath()).size();
        QVERIFY(kept > 0);
        QVERIFY(!await(downloader->resume(QStringLiteral("no-such-task"))));

        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 0}});
        QVERIFY(await(downloader->resume(task.taskId)));
        // The first resume has already taken the task out of its pause, so a second one is refused
        // and cannot start a second transfer.
        QVERIFY(!await(downloader->resume(task.taskId)));
        QTRY_COMPARE_WITH_TIMEOUT(log.last(task.taskId), std::optional(TaskStatus::complete), 30000);
        QCOMPARE(fileBytes(task.filePath()), bytes);
        const QJsonArray ranges = fixture().service->control(QStringLiteral("media-ranges")).toArray();
        QCOMPARE(ranges.last().toString(), QStringLiteral("bytes=%1-").arg(kept));
    }

    // A cancel in mid-transfer leaves neither a part nor a finished file, yet the downloader keeps
    // the task itself until the cancelled status is acknowledged.
    void cancelTakesThePartFileAlong()
    {
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 10}});
        const QString url = fixture().serve(QStringLiteral("cancelled.bin"), randomBytes(1024 * 1024, 31));
        auto downloader = fixture().downloader();
        UpdateLog log(*downloader);
        await(downloader->start());
        const DownloadTask task = fixture().task(url, QStringLiteral("cancelled.bin"));
        QVERIFY(await(downloader->enqueue(task)));
        QTRY_VERIFY_WITH_TIMEOUT(log.progress(task.taskId) > 0, 30000);
        await(downloader->cancel({task.taskId}));
        QTRY_COMPARE_WITH_TIMEOUT(log.last(task.taskId), std::optional(TaskStatus::canceled), 10000);
        QVERIFY(!QFile::exists(task.partPath()));
        QVERIFY(!QFile::exists(task.filePath()));
        // Still known after its end, so that the status can be told again should the program stop
        // before anyone has handled it.
        QCOMPARE(await(downloader->taskForId(task.taskId)), std::optional(task));
        await(downloader->acknowledge(task.taskId));
        QCOMPARE(await(downloader->taskForId(task.taskId)), std::nullopt);
    }

    // Stopped at the instant the file was whole, before the part took its name or before its end
    // was stored: the next start finds it whole and fetches nothing again.
    void wholeFileIsNotFetchedAgain_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("the part is whole") << false;
        QTest::newRow("the file took its name") << true;
    }

    void wholeFileIsNotFetchedAgain()
    {
        QFETCH(bool, named);
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 10}});
        const QString name = QStringLiteral("whole-at-stop-%1.bin").arg(named);
        const QByteArray bytes = randomBytes(1024 * 1024, 37);
        // Made outside the block, because both runs of the downloader work on the same task and
        // paths.
        const DownloadTask task = fixture().task(fixture().serve(name, bytes), name);
        {
            // Its destruction at the end of the block stands for the program's stop, with the task
            // stored as unfinished.
            auto downloader = fixture().downloader();
            UpdateLog log(*downloader);
            await(downloader->start());
            QVERIFY(await(downloader->enqueue(task)));
            QTRY_VERIFY_WITH_TIMEOUT(log.progress(task.taskId) >= 0.2, 30000);
        }
        // The rest of the bytes, as if the stop had come a moment later.
        const qint64 kept = QFileInfo(task.partPath()).size();
        QFile part(task.partPath());
        QVERIFY(part.open(QIODevice::Append));
        // Writes just what is missing: with 262144 bytes kept, the other 786432. The part then
        // equals the served file, though the store knows nothing of it.
        QCOMPARE(part.write(bytes.mid(kept)), bytes.size() - kept);
        part.close();
        // Here no part file is left, so the next start has to recognise the file under its final
        // name.
        if (named)
            QVERIFY(QFile::rename(task.partPath(), task.filePath()));
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 0}});

        auto downloader = fixture().downloader(fixture().lastStore);
        UpdateLog log(*downloader);
        await(downloader->start());
        QTRY_COMPARE_WITH_TIMEOUT(log.last(task.taskId), std::optional(TaskStatus::complete), 30000);
        QCOMPARE(fileBytes(task.filePath()), bytes);
        QVERIFY(!QFile::exists(task.partPath()));
        const QJsonArray ranges = fixture().service->control(QStringLiteral("media-ranges")).toArray();
        QCOMPARE(ranges.size(), 2);
        // The second request asks from byte 1048576 of a file whose last byte is 1048575. Nothing
        // is left to send, so the request can confirm that the file is whole without fetching any
        // of it again.
        QCOMPARE(ranges.last().toString(), QStringLiteral("bytes=%1-").arg(bytes.size()));
    }

    // While mobile data is the only way out, Wi-Fi-only tasks wait and the others go.
    void wifiOnlyTasksWaitOnMobileData()
    {
        const QString url = fixture().serve(QStringLiteral("wifi.bin"), randomBytes(128 * 1024, 32));
        const QString other = fixture().serve(QStringLiteral("any.bin"), randomBytes(128 * 1024, 33));
        auto downloader = fixture().downloader();
        UpdateLog log(*downloader);
        // Set before the start, so that the Wi-Fi-only task has no moment in which it could go
        // out.
        downloader->setConnectivity({Connection::mobile});
        await(downloader->start());
        DownloadTask wifiOnly = fixture().task(url, QStringLiteral("wifi.bin"));
        wifiOnly.requiresWiFi = true;
        const DownloadTask anyNetwork = fixture().task(other, QStringLiteral("any.bin"));
        QVERIFY(await(downloader->enqueue(wifiOnly)));
        // Queued behind the waiting task, so its completion also shows that a task held back does
        // not block those after it.
        QVERIFY(await(downloader->enqueue(anyNetwork)));
        QTRY_COMPARE(log.last(anyNetwork.taskId), std::optional(TaskStatus::complete));
        // Checked after the other task has finished: by then the queue has been served, so a
        // missing request means held back and not merely late.
        QCOMPARE(log.last(wifiOnly.taskId), TaskStatus::enqueued);
        QCOMPARE(fixture().mediaRequests(QStringLiteral("wifi.bin")), 0);

        // Wi-Fi beside mobile data is enough; the mobile connection need not go away.
        downloader->setConnectivity({Connection::mobile, Connection::wifi});
        QTRY_COMPARE(log.last(wifiOnly.taskId), std::optional(TaskStatus::complete));
    }

    // Offline nothing starts, and a transfer that breaks off meanwhile waits for the network
    // without spending a try.
    void offlineTasksWaitWithoutSpendingTries()
    {
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 10}});
        const QByteArray bytes = randomBytes(1024 * 1024, 34);
        const QString url = fixture().serve(QStringLiteral("offline.bin"), bytes);
        auto downloader = fixture().downloader();
        UpdateLog log(*downloader);
        await(downloader->start());
        DownloadTask task = fixture().task(url, QStringLiteral("offline.bin"));
        // With no further try to spend, a break counted as a failed try would end the task.
        task.retries = 0;
        QVERIFY(await(downloader->enqueue(task)));
        QTRY_VERIFY_WITH_TIMEOUT(log.progress(task.taskId) > 0, 30000);
        // Offline has to come before the drop. The other way round, the break could be met while
        // online and fail the task.
        downloader->setConnectivity({});
        fixture().service->control(QStringLiteral("drop-media"), {{"path", "download/offline.bin"}});
        // The task goes back to enqueued and not to waitingToRetry: it waits for the network and
        // not for a pause on the clock.
        QTRY_COMPARE_WITH_TIMEOUT(log.statuses(task.taskId).last(), TaskStatus::enqueued, 30000);
        QCOMPARE(await(downloader->allTasks()).value(0).retriesLeft, 0);
        QCOMPARE(fixture().mediaRequests(QStringLiteral("offline.bin")), 1);

        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 0}});
        // The clock is not advanced here, so the return of a connection alone has to start the
        // task again.
        downloader->setConnectivity({Connection::ethernet});
        QTRY_COMPARE_WITH_TIMEOUT(log.last(task.taskId), std::optional(TaskStatus::complete), 30000);
        QCOMPARE(fileBytes(task.filePath()), bytes);
    }

    // A full disk fails the task and says so, whether the part file or the task store (a next try
    // that cannot be stored) has no room left; the downloader goes on, and starts on a full disk.
    void fullDiskFailsTheTaskAndSaysWhy()
    {
        SmallDisk disk(8 * 1024 * 1024);
        if (!disk.isValid())
            QSKIP(qPrintable(disk.error()));
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 10}});
        // The store and the work folder below are both on the small disk, so one fill takes the
        // room from both.
        const QString store = disk.filePath(QStringLiteral("store/tasks.sqlite"));
        const auto onDisk = [&](const QString& name, quint32 seed, qsizetype size) {
            DownloadTask task = fixture().task(fixture().serve(name, randomBytes(size, seed)), name);
            task.directory = disk.filePath(QStringLiteral("work"));
            return task;
        };
        // The error of the task's latest status, as each later one overwrites the one before. It
        // stays empty if no status was told.
        const auto lastError = [](const UpdateLog& log, const QString& taskId) {
            QString error;
            for (const TaskUpdate& update : log.updates) {
                if (update.task.taskId == taskId && update.kind == TaskUpdate::Kind::status)
                    error = update.error;
            }
            return error;
        };
        // The 4 MiB would fit on the empty disk of 8 MiB. At the slow pace they take 256 chunks,
        // over two seconds, which leaves time to fill the disk during the transfer.
        const DownloadTask large = onDisk(QStringLiteral("large.bin"), 40, 4 * 1024 * 1024);
        {
            auto downloader = fixture().downloader(store);
            UpdateLog log(*downloader);
            await(downloader->start());
            QVERIFY(await(downloader->enqueue(large)));
            QTRY_VERIFY_WITH_TIMEOUT(log.progress(large.taskId) > 0, 30000);
            disk.fill();
            QTRY_COMPARE_WITH_TIMEOUT(log.last(large.taskId), std::optional(TaskStatus::failed), 30000);
            QVERIFY2(isNoSpaceError(lastError(log, large.taskId)), qPrintable(lastError(log, large.taskId)));
            await(downloader->acknowledge(large.taskId));
        }

        disk.release();
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 0}});
        const DownloadTask refused = onDisk(QStringLiteral("refused.bin"), 41, 64 * 1024);
        // Refused on every request, so the task needs a next try, and that has to be written to
        // the store.
        fixture().service->control(QStringLiteral("fail-media"), {{"path", "download/refused.bin"}, {"status", 503}, {"times", -1}});
        auto downloader = fixture().downloader(store);
        UpdateLog log(*downloader);
        // Offline first, so that the task is stored while there is room and sends nothing until
        // the disk is full.
        downloader->setConnectivity({});
        await(downloader->start());
        // The earlier acknowledge came on a full disk and may not have been stored, so the large
        // task is cleared once more now that there is room.
        await(downloader->cancel({large.taskId}));
        await(downloader->acknowledge(large.taskId));
        QVERIFY(await(downloader->enqueue(refused)));
        disk.fill();
        downloader->setConnectivity({Connection::ethernet});
        QTRY_COMPARE_WITH_TIMEOUT(log.last(refused.taskId), std::optional(TaskStatus::failed), 30000);
        QVERIFY2(isNoSpaceError(lastError(log, refused.taskId)), qPrintable(lastError(log, refused.taskId)));
        // A single request shows that the task failed because its next try could not be stored,
        // and not because its tries ran out.
        QCOMPARE(fixture().mediaRequests(QStringLiteral("refused.bin")), 1);

        // Started on the full disk, the downloader comes up and takes no task until there is room.
        downloader.reset();
        // Closing the store gave back the room its log took.
        disk.fill();
        auto again = fixture().downloader(store);
        await(again->start());
        // Taking a task means storing it. Without room that fails, and the caller hears it at once
        // from the false answer.
        QVERIFY(!await(again->enqueue(onDisk(QStringLiteral("later.bin"), 42, 1024))));
    }

    void refusesAddressesThatAreNotWeb_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("data") << "data:audio/mp3;base64,SUQz";
        // The scheme is right here but the host is missing, so a check of the scheme alone would
        // let it through.
        QTest::newRow("no host") << "http:///x.mp3";
        // The opposite case: a proper host under a scheme that is not a web one.
        QTest::newRow("ftp") << "ftp://127.0.0.1/x.mp3";
        QTest::newRow("empty") << "";
    }

    void refusesAddressesThatAreNotWeb()
    {
        QFETCH(QString, url);
        auto downloader = fixture().downloader();
        await(downloader->start());
        QVERIFY(!await(downloader->enqueue(fixture().task(url, QStringLiteral("x.mp3")))));
        // A refused task must leave nothing in the store, or it would come up again at the next
        // start.
        QVERIFY(await(downloader->allTasks()).isEmpty());
    }

    // A folder that cannot be made: the task is not taken.
    void refusesAFolderItCannotMake()
    {
        // A plain file in the place of a parent folder makes the folder impossible whatever rights
        // the test runs with, which a folder without write permission would not.
        const QString blocker = fixture().files.filePath(QStringLiteral("blocker"));
        writeBytes(blocker, "a file");
        auto downloader = fixture().downloader();
        await(downloader->start());
        // The address is a good one, so that the folder is the only ground for refusing the task.
        DownloadTask task = fixture().task(fixture().address(QStringLiteral("x.mp3")), QStringLiteral("x.mp3"));
        task.directory = blocker + QStringLiteral("/below");
        QVERIFY(!await(downloader->enqueue(task)));
    }

    // The same task given twice is queued once; another under the same identifier is refused.
    void sameTaskTwiceIsOneTask()
    {
        auto downloader = fixture().downloader();
        // Offline keeps the task in the queue, so it cannot end between the calls, and no file has
        // to be served.
        downloader->setConnectivity({});
        await(downloader->start());
        const DownloadTask task = fixture().task(fixture().address(QStringLiteral("twice.mp3")), QStringLiteral("twice.mp3"));
        QVERIFY(await(downloader->enqueue(task)));
        QVERIFY(await(downloader->enqueue(task)));
        DownloadTask other = task;
        // The identifier stays the same and the file name differs. Accepting it would replace the
        // first task or leave two under one identifier.
        other.filename = QStringLiteral("other.mp3");
        QVERIFY(!await(downloader->enqueue(other)));
        QCOMPARE(await(downloader->allTasks()).size(), 1);
    }

    // A final status is told again at every start until acknowledged; a transfer stopped by the
    // program's end goes on from its part file at the next start.
    void restartsTellAndResume()
    {
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 10}});
        const QByteArray first = randomBytes(128 * 1024, 35);
        const QByteArray second = randomBytes(1024 * 1024, 36);
        const DownloadTask done = fixture().task(fixture().serve(QStringLiteral("done.bin"), first), QStringLiteral("done.bin"));
        const DownloadTask stopped = fixture().task(fixture().serve(QStringLiteral("stopped.bin"), second), QStringLiteral("stopped.bin"));
        {
            auto downloader = fixture().downloader();
            UpdateLog log(*downloader);
            await(downloader->start());
            QVERIFY(await(downloader->enqueue(done)));
            // Finished but deliberately not acknowledged, so that the next start has a final
            // status to tell.
            QTRY_COMPARE_WITH_TIMEOUT(log.last(done.taskId), std::optional(TaskStatus::complete), 30000);
            QVERIFY(await(downloader->enqueue(stopped)));
            QTRY_VERIFY_WITH_TIMEOUT(log.progress(stopped.taskId) >= 0.2, 30000);
        }
        const QString store = fixture().lastStore;
        // Read after the first downloader is gone, when nothing writes to the part file any more.
        const qint64 kept = QFileInfo(stopped.partPath()).size();
        QVERIFY(kept > 0);
        fixture().service->control(QStringLiteral("pace-media"), {{"chunk", 0}});
        {
            auto downloader = fixture().downloader(store);
            UpdateLog log(*downloader);
            await(downloader->start());
            QTRY_COMPARE(log.last(done.taskId), std::optional(TaskStatus::complete));
            QTRY_COMPARE_WITH_TIMEOUT(log.last(stopped.taskId), std::optional(TaskStatus::complete), 30000);
            QCOMPARE(fileBytes(stopped.filePath()), second);
            QCOMPARE(fixture().service->control(QStringLiteral("media-ranges")).toArray().last().toString(),
                     QStringLiteral("bytes=%1-").arg(kept));
            // Only this one is acknowledged, so that the third start can show both cases: one task
            // told again and one silent.
            await(downloader->acknowledge(done.taskId));
        }
        auto downloader = fixture().downloader(store);
        UpdateLog log(*downloader);
        await(downloader->start());
        QTRY_COMPARE(log.last(stopped.taskId), std::optional(TaskStatus::complete));
        // Looked at after the other task's status has arrived, so the start has already told what
        // it had to tell.
        QCOMPARE(log.statuses(done.taskId), QList<TaskStatus>());
        await(downloader->acknowledge(stopped.taskId));
        QVERIFY(await(downloader->allTasks()).isEmpty());
        // Acknowledging makes the downloader forget the task but leaves the downloaded file alone.
        QCOMPARE(fileBytes(done.filePath()), first);
    }
};

LIRAFON_TEST_MAIN(TestBackgroundDownloader)
#include "tst_background_downloader.moc"
