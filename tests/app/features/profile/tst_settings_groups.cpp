// The downloads and about groups of the settings pages in the client's root view over the fake
// service, on a real download database: the segments' labels in either digits, the download
// folder (unknown, made again before it is shown, picked), removing every download only once
// confirmed, the update check online and offline, and the version row.
#include "settings_window.h"

#include "core/config/user_preferences.h"
#include "features/profile/settings_labels.h"
#include "services/download/download_holders.h"
#include "services/download/download_preferences.h"

#include <QDir>
#include <QTemporaryDir>

using namespace lirafon;
using namespace lirafon::test;

// Each case opens its own window through open(), works on it through the base's helpers and
// compares what the rows show with what the preferences, the service or the download database
// hold. The fake service lives for the whole run and is reset between cases.
class SettingsGroupsTest : public QObject, private SettingsTestBase {
    Q_OBJECT

private:

    // The returned reference points into m_window, so it is good only until cleanup() or a further
    // open() replaces that window. Overrides are taken by value because they are moved on into the
    // new window.
    AccountWindow& open(const QString& location, std::vector<Override> extra = {})
    {
        m_window = std::make_unique<AccountWindow>(*m_service, location, QSize(480, 1100), true, std::move(extra));
        // The database outlives a window: each case starts without downloads.
        await(m_window->services->downloadDb->clear());
        // QTRY_VERIFY leaves its function with a bare return on failure, which does not compile in
        // a method that returns a reference. Inside the void lambda it does, but a failure then
        // ends only the lambda and open() still hands back the window.
        [&] { QTRY_VERIFY(m_window->find(QStringLiteral("settingsScreen"))); }();
        return *m_window;
    }
    // A finished download of one MiB with its file.
    void addDownload()
    {
        DownloadService& service = *m_window->services->downloadService;
        // QFile creates a file but not the directories above it, so without this step the open
        // below fails when the download folder does not exist yet.
        QDir().mkpath(service.currentDesktopDir());
        const QString path = service.currentDesktopDir() + QStringLiteral("/settings-test.mp3");
        QFile file(path);
        // The file holds 1024 bytes while the record below claims 1024 * 1024, so a shown size of
        // one megabyte has to come from the record. A failed check leaves only this helper; the
        // calling case goes on.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(1024, 'x')) == 1024);
        DownloadsCompanion download;
        download.postId = 1001;
        download.trackIndex = 0;
        download.title = QStringLiteral("Sara");
        download.status = DownloadStatus::completed;
        download.addedAt = QDateTime::currentDateTimeUtc();
        download.completedAt.emplace(download.addedAt.value());
        download.sizeBytes = 1024 * 1024;
        download.filePath = path;
        await(m_window->services->downloadDb->upsert(download));
    }

private slots:
    void initTestCase() { startServiceAndChannels(); }
    // Windows are built on *m_service, so it may go only after the last of them. cleanup() has
    // closed each window by the time this runs.
    void cleanupTestCase() { m_service.reset(); }
    // Qt Test calls init() and cleanup() around every data row, not just around every method, so
    // no row inherits the failed routes or changed answers of the row before.
    void init() { resetService(*m_service); }
    void cleanup() { closeWindow(); }

    void segmentsFollowTheDigits_data()
    {
        QTest::addColumn<bool>("latin");
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<QStringList>("ages");
        // The label of the segment to click, which must match one entry of caps exactly, since
        // segmentOf() looks it up by text.
        QTest::addColumn<QString>("five");
        QTest::addColumn<QString>("ageNote");
        QTest::newRow("latin digits") << true << QStringList{"بی‌سقف", "1 گیگ", "2 گیگ", "5 گیگ", "10 گیگ"}
                                      << QStringList{"خاموش", "30 روز", "60 روز", "90 روز"} << "5 گیگ"
                                      << "دانلودی که 30 روز از تمام‌شدنش گذشته پاک می‌شود.";
        QTest::newRow("persian digits") << false << QStringList{"بی‌سقف", "۱ گیگ", "۲ گیگ", "۵ گیگ", "۱۰ گیگ"}
                                        << QStringList{"خاموش", "۳۰ روز", "۶۰ روز", "۹۰ روز"} << "۵ گیگ"
                                        << "دانلودی که ۳۰ روز از تمام‌شدنش گذشته پاک می‌شود.";
    }
    void segmentsFollowTheDigits()
    {
        QFETCH(bool, latin);
        QFETCH(QStringList, caps);
        QFETCH(QStringList, ages);
        QFETCH(QString, five);
        QFETCH(QString, ageNote);
        AccountWindow& window = open(QStringLiteral("/settings/downloads"));
        // Stored after the page is up, so the labels already made have to change in place. The
        // retry on the labels below gives the row time to follow.
        await(window.container().read(latinDigitsProvider.notifier())->store(latin));
        QQuickItem* cap = row(QStringLiteral("storageCapTile"));
        QTRY_COMPARE(segmentLabels(cap), caps);
        QCOMPARE(selectedSegment(cap), QStringLiteral("بی‌سقف"));
        QCOMPARE(window.text(QStringLiteral("choiceTileSubtitle"), cap), QStringLiteral("محدودیتی گذاشته نشده."));
        window.click(segmentOf(cap, five));
        QTRY_COMPARE(selectedSegment(cap), five);
        QCOMPARE(window.text(QStringLiteral("choiceTileSubtitle"), cap), QStringLiteral("با رسیدن به این حجم، دانلود تازه شروع نمی‌شود."));
        // The preference holds the bare number, whatever the digits of the label: both "5 گیگ" and
        // "۵ گیگ" end as 5.
        QCOMPARE(window.services->preferences->getInt(QStringLiteral("cv_download_cap_gb")), std::optional<qint64>(5));

        QQuickItem* age = row(QStringLiteral("autoDeleteTile"));
        // No retry is needed here, because the wait on the cap's labels has already seen the new
        // digits arrive.
        QCOMPARE(segmentLabels(age), ages);
        QCOMPARE(window.text(QStringLiteral("choiceTileSubtitle"), age), QStringLiteral("دانلودها تا وقتی خودت پاکشان نکنی می‌مانند."));
        // Index 0 is the off segment, so index 1 is the 30 day one, the number that ageNote
        // repeats in its sentence.
        window.click(segmentOf(age, ages.at(1)));
        QTRY_COMPARE(window.text(QStringLiteral("choiceTileSubtitle"), age), ageNote);
        QVERIFY(!window.find(QStringLiteral("storageLocationTile")));
    }

    void removingEveryDownloadOnlyOnceConfirmed()
    {
        AccountWindow& window = open(QStringLiteral("/settings/downloads"));
        addDownload();
        // Waits for the row to pick up the record just written, since the clear button is looked
        // for right after it.
        QTRY_COMPARE(subtitle(QStringLiteral("storageTile")), QStringLiteral("1 مگابایت"));
        // Cancelled, then dismissed: nothing goes.
        window.click(QStringLiteral("clearDownloadsButton"));
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogTitle")), QStringLiteral("پاک کردن همهٔ دانلودها"));
        window.answerDialog(false);
        // The dialog has to be gone before the next click, or it could take the click meant for
        // the button beneath it.
        QTRY_VERIFY(!window.find(QStringLiteral("confirmDialog")));
        window.click(QStringLiteral("clearDownloadsButton"));
        QTRY_VERIFY(window.find(QStringLiteral("confirmDialogConfirm")));
        window.window->key(Qt::Key_Escape);
        QTRY_VERIFY(!window.find(QStringLiteral("confirmDialog")));
        // That nothing happens cannot be polled for. The pause gives a removal started by mistake
        // time to reach the database before the total is read.
        QTest::qWait(200);
        QCOMPARE(await(window.services->downloadDb->totalBytes()), qint64(1024 * 1024));

        window.click(QStringLiteral("clearDownloadsButton"));
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogMessage")),
                     QStringLiteral("همهٔ فایل‌های دانلودشده از این دستگاه حذف می‌شوند. برگشت‌پذیر نیست."));
        QCOMPARE(window.find(QStringLiteral("confirmDialogConfirm"))->property("label").toString(), QStringLiteral("پاک کن"));
        window.answerDialog(true);
        QTRY_COMPARE(subtitle(QStringLiteral("storageTile")), QStringLiteral("چیزی دانلود نشده"));
        // With nothing left to remove the row drops its button as well, which the subtitle seen
        // just above already implies.
        QVERIFY(!window.find(QStringLiteral("clearDownloadsButton")));
        QCOMPARE(await(window.services->downloadDb->totalBytes()), qint64(0));
    }

    void anUnknownFolderCannotBeOpened()
    {
        // The overriding coroutine finishes with no path, so the row stays at its reading text for
        // the whole case instead of passing through it.
        AccountWindow& window = open(QStringLiteral("/settings/downloads"),
                                     {desktopDownloadPathProvider.overrideWith([](RefHandle) -> QCoro::Task<QString> { co_return QString(); })});
        QTRY_COMPARE(subtitle(QStringLiteral("desktopFolderTile")), QStringLiteral("در حال خواندن…"));
        QCOMPARE(row(QStringLiteral("desktopFolderTile"))->property("action").isNull(), true);
        QCOMPARE(window.find(QStringLiteral("openFolderButton"))->property("enabledAction").toBool(), false);
        // Clicks the button although it is disabled. The check at the end of the case shows that
        // this click opened no folder.
        window.click(QStringLiteral("openFolderButton"));
        // The change button still works.
        QTemporaryDir picked;
        m_pickedFolder = picked.path();
        window.click(QStringLiteral("changeFolderButton"));
        QTRY_COMPARE(window.services->preferences->getString(QStringLiteral("cv_desktop_download_dir")),
                     std::optional<QString>(picked.path()));
        // Leaves time for a late opening to be recorded before the list is expected to be empty.
        QTest::qWait(100);
        QVERIFY(m_openedFolders.isEmpty());
    }

    void aFolderDeletedOutsideIsMadeAgainBeforeItShows()
    {
        QTemporaryDir parent;
        // Two levels are missing below the temporary directory, "gone" and "Lirafon", so making
        // the folder again means making its parent too.
        const QString folder = parent.path() + QStringLiteral("/gone/Lirafon");
        AccountWindow& window = open(QStringLiteral("/settings/downloads"));
        await(window.container().read(desktopDownloadDirProvider.notifier())->store(folder));
        QTRY_COMPARE(subtitle(QStringLiteral("desktopFolderTile")), folder);
        // Storing and showing the path must not create it; otherwise the click below would find
        // the folder already there.
        QVERIFY(!QDir(folder).exists());
        window.click(QStringLiteral("openFolderButton"));
        QTRY_COMPARE(m_openedFolders, QStringList{folder});
        // And through the row itself, once removed again.
        QDir(parent.path() + QStringLiteral("/gone")).removeRecursively();
        // The row's own action is a second way to the same opening. The list is not emptied in
        // between, so it should now hold the path twice.
        window.click(row(QStringLiteral("desktopFolderTile")));
        // The outer parentheses are needed: the preprocessor does not treat braces as grouping and
        // would split the macro's arguments at the comma inside them.
        QTRY_COMPARE(m_openedFolders, (QStringList{folder, folder}));
    }

    void aPickedFolderIsKept_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("picked") << true;
        QTest::newRow("cancelled") << false;
    }
    void aPickedFolderIsKept()
    {
        QFETCH(bool, chosen);
        AccountWindow& window = open(QStringLiteral("/settings/downloads"));
        // Taken before the click, so that the cancelled row can show the folder is still the same
        // without knowing its path.
        const QString before = subtitle(QStringLiteral("desktopFolderTile"));
        QTemporaryDir picked;
        if (chosen)
            m_pickedFolder = picked.path();
        window.click(QStringLiteral("changeFolderButton"));
        if (!chosen) {
            QTest::qWait(300);
            // Cancelling must not even write the current folder down: a stored key would turn the
            // default into a choice.
            QVERIFY(!window.services->preferences->containsKey(QStringLiteral("cv_desktop_download_dir")));
            QCOMPARE(subtitle(QStringLiteral("desktopFolderTile")), before);
            return;
        }
        QTRY_COMPARE(window.services->preferences->getString(QStringLiteral("cv_desktop_download_dir")),
                     std::optional<QString>(picked.path()));
        // The stored preference alone is not enough: the service has to take the folder over as
        // well, because it decides where new files go.
        QTRY_COMPARE(window.services->downloadService->currentDesktopDir(), picked.path());
        QTRY_COMPARE(subtitle(QStringLiteral("desktopFolderTile")), picked.path());
        QTRY_COMPARE(snackBar(), QStringLiteral("دانلودهای تازه در پوشهٔ انتخابی ذخیره می‌شوند."));
    }

    void theImageCacheRowSaysItIsEmptied()
    {
        AccountWindow& window = open(QStringLiteral("/settings/downloads"));
        // Unlike the removal of downloads, this row asks nothing first: one click leads straight
        // to the message.
        window.click(row(QStringLiteral("imageCacheTile")));
        QTRY_COMPARE(snackBar(), QStringLiteral("کش تصاویر پاک شد."));
    }

    void theUpdateCheck_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("message");
        QTest::newRow("online, a newer version") << true << false << "نسخهٔ تازه‌ای موجود است.";
        QTest::newRow("online, the latest") << false << false << "شما آخرین نسخه را دارید.";
        QTest::newRow("offline on a stored copy") << false << true << "به اینترنت وصل نیستی؛ بررسی به‌روزرسانی انجام نشد.";
    }
    void theUpdateCheck()
    {
        QFETCH(bool, available);
        QFETCH(bool, offline);
        QFETCH(QString, message);
        AccountWindow& window = open(QStringLiteral("/settings/about"));
        // Counted once the page is open, so the reads made while starting are left out and the
        // check itself accounts for exactly one more.
        const int reads = window.requests("GET", "/app/config");
        serveConfigBlock(*m_service, QStringLiteral("version"), {{"update_available", available}});
        // The failure is set up after the window has loaded its configuration, so the app already
        // has a copy to run on when the check's own read gets a 503.
        if (offline)
            failRoute(*m_service, QStringLiteral("/app/config"), 503);
        window.click(row(QStringLiteral("updateCheckTile")));
        QTRY_COMPARE(snackBar(), message);
        // Holds for the offline row too: the failed read is counted, and it is not tried again
        // before the message shows.
        QCOMPARE(window.requests("GET", "/app/config"), reads + 1);
    }

    void theVersionRow()
    {
        AccountWindow& window = open(QStringLiteral("/settings/about"));
        QTRY_COMPARE(subtitle(QStringLiteral("versionTile")), QStringLiteral("1.0.0 (2003)"));
        // No action, no chevron.
        QVERIFY(row(QStringLiteral("versionTile"))->property("action").isNull());
        // The window is opened for its effect only; the checks reach it through the base's
        // helpers.
        Q_UNUSED(window);
    }

    void versionText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with a build") << "1.0.0" << "2003" << "1.0.0 (2003)";
        QTest::newRow("without a build") << "1.0.0" << "" << "1.0.0";
        QTest::newRow("unknown") << "" << "" << "—";
    }
    // Calls the label function directly and opens no window, so cleanup() runs here with nothing
    // to close. Without a build the brackets go too, and with neither part a dash is shown.
    void versionText()
    {
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(QString, shown);
        QCOMPARE(SettingsLabels::version(version, build), shown);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
LIRAFON_TEST_MAIN(SettingsGroupsTest)
#include "tst_settings_groups.moc"
