// The downloads screen, its folder pages and sheets in the client's root view over the fake
// service, signed in, on a real download database: what a guest and a client without the feature
// see, the single-column list (storage card, folder cards, "بدون پوشه", the search and its empty
// state, the manager's badge), the two panes left to right with the chosen folder falling back
// when it is deleted, the folder dialogs and the folder page in the shell's navigation, the
// settings sheet with its clean-up and its failure, the red of the dialogs that delete, and the
// manager: its rows held under the pointer, its bars filling from one side.
#include "../account_window.h"
#include "client_harness.h"

#include "features/downloads/downloads_screen_state.h"
#include "widgets/snack_bar.h"

#include <QDir>
#include <QFile>

using namespace lirafon;
using namespace lirafon::test;

class DownloadsScreenTest : public QObject {
    Q_OBJECT

private:
    // The confirm button of a dialog that deletes files, in either theme.
    const QColor kDeletionRed = QColor(0xE5, 0x48, 0x4D);

    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;
    QDateTime m_clock = QDateTime::currentDateTimeUtc().addDays(-1);

    // A guest reaches the page only past the redirect, which sends a real one to sign in.
    AccountWindow& open(int width, bool signedIn = true, const QString& route = QStringLiteral("/downloads"))
    {
        std::vector<Override> extra;
        if (!signedIn)
            extra.push_back(routerWithoutRedirect());
        m_window = std::make_unique<AccountWindow>(*m_service, route, QSize(width, 860), signedIn,
                                                   std::move(extra));
        // The database outlives a window: each case starts without downloads or folders.
        await(db().clear());
        for (const DownloadFolderRow& made : folders())
            await(db().deleteFolder(made.id));
        return *m_window;
    }
    DownloadDb& db() { return *m_window->services->downloadDb; }
    DownloadService& service() { return *m_window->services->downloadService; }
    // Where finished files land, and a folder's place under it.
    QString placed(const QString& folder = {})
    {
        const QString root = service().currentDesktopDir();
        return folder.isEmpty() ? root : root + u'/' + folder;
    }

    // A download of post `postId`, newer than every one added before it; a finished one gets a
    // file in its folder's place.
    DownloadRow add(qint64 postId, const QString& title, DownloadStatus status = DownloadStatus::completed,
                    std::optional<qint64> folderId = std::nullopt, const QString& folderName = {})
    {
        m_clock = m_clock.addSecs(60);
        DownloadsCompanion row;
        row.postId = postId;
        row.trackIndex = 0;
        row.title = title;
        row.singer = QStringLiteral("Sara");
        row.status = status;
        row.addedAt = m_clock;
        row.folderId.emplace(folderId);
        row.sizeBytes = 1024 * 1024;
        if (status == DownloadStatus::completed) {
            row.completedAt.emplace(m_clock);
            QDir().mkpath(placed(folderName));
            const QString path = placed(folderName) + QStringLiteral("/track-%1.mp3").arg(postId);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(1024, 'x')) != 1024)
                qFatal("no file for the download");
            row.filePath = path;
        }
        await(db().upsert(row));
        return *await(db().find(postId, 0));
    }
    qint64 folder(const QString& name) { return await(db().createFolder(name)); }
    QList<DownloadFolderRow> folders() { return await(db().watchFolders()->first()); }

    // The texts of the shown items of that name, top to bottom (a list's rows lie in the order they
    // were made).
    QStringList texts(const QString& name, QQuickItem* inside = nullptr)
    {
        QList<QQuickItem*> items = m_window->findAll(name, inside);
        std::ranges::stable_sort(items, {}, [](const QQuickItem* item) { return item->mapToScene({0, 0}).y(); });
        QStringList found;
        for (const QQuickItem* item : items)
            found.append(item->property("text").toString());
        return found;
    }
    DownloadsScreenState* screenState()
    {
        QQuickItem* screen = m_window->find(QStringLiteral("downloadsScreen"));
        return screen ? screen->property("screenState").value<DownloadsScreenState*>() : nullptr;
    }
    QQuickItem* withText(const QString& name, const QString& text)
    {
        for (QQuickItem* item : m_window->findAll(name)) {
            if (item->property("text").toString() == text)
                return item;
        }
        return nullptr;
    }
    // Types into the name dialog and saves it.
    void answerNameDialog(const QString& name)
    {
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = m_window->find(QStringLiteral("folderNameField"))) != nullptr);
        field->setProperty("text", name);
        m_window->click(QStringLiteral("folderNameSave"));
        QTRY_VERIFY(!m_window->find(QStringLiteral("folderNameField")));
    }
    void openFolderMenuOf(const QString& name, const QString& options)
    {
        QQuickItem* tile = nullptr;
        for (QQuickItem* candidate : m_window->findAll(options == u"downloadFolderTileOptions" ? QStringLiteral("downloadFolderTile")
                                                                                              : QStringLiteral("downloadsPaneFolder"))) {
            if (candidate->property("name").toString() == name)
                tile = candidate;
        }
        QVERIFY(tile);
        m_window->click(AccountWindow::find(tile, options));
        QTRY_VERIFY(m_window->find(QStringLiteral("downloadFolderRename")));
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init() { resetService(*m_service); }
    void cleanup() { m_window.reset(); }

    // A download database that cannot be read says so on the page, with the file's place, in
    // either layout, instead of the empty list; the file stays as it was.
    void anUnreadableDatabaseSaysWhereItLies_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("one column") << 480;
        QTest::newRow("two panes") << 1440;
    }

    void anUnreadableDatabaseSaysWhereItLies()
    {
        QFETCH(int, width);
        const QString path = *DownloadDb::defaultFilePath();
        for (const QString& name : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
            QFile::remove(name);
        const QByteArray garbage = "SQLite format 2, or so it says";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(garbage) == garbage.size());
        file.close();

        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/downloads"), QSize(width, 860));
        QTRY_VERIFY(m_window->find(QStringLiteral("downloadsUnreadable")));
        QQuickItem* unreadable = m_window->find(QStringLiteral("downloadsUnreadable"));
        QCOMPARE(texts(QStringLiteral("cvEmptyStateTitle"), unreadable), QStringList{"فهرست دانلودها خوانده نشد"});
        const QStringList subtitle = texts(QStringLiteral("cvEmptyStateSubtitle"), unreadable);
        QCOMPARE(subtitle.size(), 1);
        QVERIFY2(subtitle[0].startsWith(
                     QStringLiteral("فایل دانلودها خوانا نیست و دست‌نخورده ماند. تا خوانا نشود، دانلود تازه‌ای شروع نمی‌شود. جای فایل:")),
                 qPrintable(subtitle[0]));
        QVERIFY2(subtitle[0].endsWith(QStringLiteral("\n") + QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069)), qPrintable(subtitle[0]));
        QCOMPARE(screenState()->shown(), DownloadsScreenState::Shown::Unreadable);
        QVERIFY(!m_window->find(QStringLiteral("downloadsEmpty")));
        QVERIFY(!m_window->find(QStringLiteral("desktopDownloads")));

        m_window.reset();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);
        file.close();
        QVERIFY(file.remove());
    }

    void aGuestOrAClientWithoutTheFeatureSeesNoActions_data()
    {
        QTest::addColumn<bool>("featureOn");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("shown");
        QTest::newRow("signed out") << true << false << "downloadsGuest";
        QTest::newRow("feature off") << false << true << "downloadsUnsupported";
    }
    void aGuestOrAClientWithoutTheFeatureSeesNoActions()
    {
        QFETCH(bool, featureOn);
        QFETCH(bool, signedIn);
        QFETCH(QString, shown);
        if (!featureOn) {
            QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/app_config.json"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
            QJsonObject features = config.value("features").toObject();
            features.insert("downloads", false);
            config.insert("features", features);
            serveFixture(*m_service, QStringLiteral("app_config"), config);
        }
        AccountWindow& window = open(480, signedIn);
        QTRY_VERIFY(window.find(shown));
        for (const char* action : {"downloadsSearchToggle", "downloadsNewFolder", "downloadsManager", "downloadsSettings"})
            QVERIFY2(!window.find(QString::fromLatin1(action)), action);
        QCOMPARE(window.text(QStringLiteral("pageTitle")), QStringLiteral("دانلودها"));
        if (!signedIn) {
            window.click(AccountWindow::find(window.find(shown), QStringLiteral("cvEmptyStateAction")));
            QTRY_COMPARE(window.router()->location(), QStringLiteral("/auth"));
        }
    }

    void theColumnListsFoldersThenTheRowsInNoFolder()
    {
        AccountWindow& window = open(480);
        QTRY_VERIFY(window.find(QStringLiteral("downloadsList")));
        // Nothing at all: the empty state with its action, no storage card, no badge.
        QTRY_VERIFY(window.find(QStringLiteral("downloadsEmpty")));
        QVERIFY(!window.find(QStringLiteral("downloadsStorageBar")));
        QVERIFY(!window.find(QStringLiteral("downloadsActiveBadge")));

        const qint64 mix = folder(QStringLiteral("Mix"));
        folder(QStringLiteral("Calm"));
        add(11, QStringLiteral("Abc Song"));
        add(12, QStringLiteral("باران"));
        add(13, QStringLiteral("Night"), DownloadStatus::completed, mix, QStringLiteral("Mix"));
        add(14, QStringLiteral("Day"), DownloadStatus::completed, mix, QStringLiteral("Mix"));
        add(15, QStringLiteral("Running"), DownloadStatus::running, mix);
        QTRY_COMPARE(texts(QStringLiteral("downloadFolderTileName")), (QStringList{"Calm", "Mix"}));
        QCOMPARE(texts(QStringLiteral("downloadFolderTileCount")), (QStringList{"0 ترک", "2 ترک"}));
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), (QStringList{"باران", "Abc Song"}));
        QVERIFY(window.find(QStringLiteral("downloadsUnfiledLabel")));
        QVERIFY(!window.find(QStringLiteral("downloadsEmpty")));
        QTRY_COMPARE(window.text(QStringLiteral("downloadsStorageCount")), QStringLiteral("4 ترک آفلاین"));
        QTRY_COMPARE(window.text(QStringLiteral("downloadsStorageBytes")), QStringLiteral("4.0 MB"));
        QTRY_COMPARE(window.text(QStringLiteral("cvCountBadgeText")), QStringLiteral("1"));
        for (qint64 post = 100; post < 111; ++post)
            add(post, QStringLiteral("Queued"), DownloadStatus::queued);
        QTRY_COMPARE(window.text(QStringLiteral("cvCountBadgeText")), QStringLiteral("12"));
        // From 100 up, in Latin digits as the count itself.
        for (qint64 post = 111; post < 199; ++post)
            add(post, QStringLiteral("Queued"), DownloadStatus::queued);
        QTRY_COMPARE(window.text(QStringLiteral("cvCountBadgeText")), QStringLiteral("+99"));

        // The search: trimmed, in any case; the folder cards stay, the label goes with the rows.
        window.click(QStringLiteral("downloadsSearchToggle"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadsSearchField")));
        window.window->type(QStringLiteral(" aBC"));
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), QStringList{"Abc Song"});
        window.window->type(QStringLiteral("zz"));
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), QStringList());
        QVERIFY(!window.find(QStringLiteral("downloadsUnfiledLabel")));
        QVERIFY(!window.find(QStringLiteral("downloadsEmpty")));
        QCOMPARE(texts(QStringLiteral("downloadFolderTileName")).size(), 2);

        // The query lives through the two panes and back.
        window.resize(1440);
        QTRY_VERIFY(window.find(QStringLiteral("desktopDownloads")));
        QTRY_COMPARE(window.find(QStringLiteral("downloadsSearchField"))->property("text").toString(), QStringLiteral(" aBCzz"));
        QVERIFY(window.find(QStringLiteral("desktopDownloadsEmpty")));
        window.resize(480);
        QTRY_VERIFY(window.find(QStringLiteral("downloadsList")));
        QTRY_COMPARE(window.find(QStringLiteral("downloadsSearchField"))->property("text").toString(), QStringLiteral(" aBCzz"));

        // Closing the search clears it; opening it again starts empty, with the full list.
        window.click(QStringLiteral("downloadsSearchToggle"));
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), (QStringList{"باران", "Abc Song"}));
        window.click(QStringLiteral("downloadsSearchToggle"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadsSearchField")));
        QCOMPARE(window.find(QStringLiteral("downloadsSearchField"))->property("text").toString(), QString());

        // A query that matches nothing and no folder: the empty state, though downloads exist.
        for (const DownloadFolderRow& made : folders())
            await(service().deleteFolderKeepFiles(made.id));
        window.window->type(QStringLiteral("zz"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadsEmpty")));
        QCOMPARE(texts(QStringLiteral("cvEmptyStateTitle"), window.find(QStringLiteral("downloadsEmpty"))),
                 QStringList{"هنوز چیزی دانلود نکرده‌ای"});

        // The manager's button opens it.
        window.click(QStringLiteral("downloadsManager"));
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/downloads/manager"));
    }

    void theTwoPanesReadLeftToRightAndFallBackFromADeletedFolder()
    {
        AccountWindow& window = open(1440);
        const qint64 mix = folder(QStringLiteral("Mix"));
        add(21, QStringLiteral("Loose"));
        const DownloadRow night = add(22, QStringLiteral("Night"), DownloadStatus::completed, mix, QStringLiteral("Mix"));
        QTRY_VERIFY(window.find(QStringLiteral("desktopDownloads")));
        QQuickItem* pane = window.find(QStringLiteral("cvFolderPane"));
        QQuickItem* list = window.find(QStringLiteral("downloadsDesktopHeader"));
        QVERIFY(pane && list);
        QCOMPARE(pane->width(), 300.0);
        QVERIFY(pane->mapToScene({0, 0}).x() < list->mapToScene({0, 0}).x());
        QCOMPARE(pane->mapToScene({0, 0}).x(), 0.0);
        QTRY_COMPARE(texts(QStringLiteral("cvFolderTileName")), (QStringList{"بدون پوشه", "Mix"}));
        QTRY_COMPARE(texts(QStringLiteral("cvFolderTileCount")), (QStringList{"1 فایل", "1 فایل"}));
        QVERIFY(window.find(QStringLiteral("downloadsPaneUnfiled"))->property("selected").toBool());
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), QStringList{"Loose"});

        window.click(QStringLiteral("downloadsPaneFolder"));
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), QStringList{"Night"});
        QVERIFY(window.find(QStringLiteral("downloadsPaneFolder"))->property("selected").toBool());

        // "انصراف" keeps everything; "حذف پوشه" keeps the download and brings its file back.
        openFolderMenuOf(QStringLiteral("Mix"), QStringLiteral("cvFolderTileOptions"));
        window.click(QStringLiteral("downloadFolderDelete"));
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogTitle")), QStringLiteral("حذف «Mix»"));
        QCOMPARE(window.find(QStringLiteral("confirmDialogConfirm"))->property("tint").value<QColor>(), kDeletionRed);
        window.answerDialog(false);
        QTRY_VERIFY(!window.find(QStringLiteral("confirmDialogConfirm")));
        QCOMPARE(folders().size(), 1);
        openFolderMenuOf(QStringLiteral("Mix"), QStringLiteral("cvFolderTileOptions"));
        window.click(QStringLiteral("downloadFolderDelete"));
        window.answerDialog(true);
        QTRY_VERIFY(folders().isEmpty());
        QTRY_VERIFY(window.find(QStringLiteral("downloadsPaneUnfiled"))->property("selected").toBool());
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), (QStringList{"Night", "Loose"}));
        const QString movedBack = placed() + QStringLiteral("/track-22.mp3");
        QTRY_COMPARE(await(db().find(22, 0))->filePath, movedBack);
        QVERIFY(QFile::exists(movedBack));
        QVERIFY(!QFile::exists(night.filePath));
    }

    void folderDialogsAndTheFolderPage()
    {
        AccountWindow& window = open(480);
        QTRY_VERIFY(window.find(QStringLiteral("downloadsNewFolder")));
        // A blank name makes nothing; spaces around one are dropped.
        window.click(QStringLiteral("downloadsNewFolder"));
        answerNameDialog(QStringLiteral("   "));
        window.click(QStringLiteral("downloadsNewFolder"));
        answerNameDialog(QStringLiteral("  Mix  "));
        QTRY_COMPARE(texts(QStringLiteral("downloadFolderTileName")), QStringList{"Mix"});
        QCOMPARE(folders().size(), 1);

        // Renaming to the same name still moves the files into the folder's place.
        const qint64 mix = folders().first().id;
        const DownloadRow stray = add(31, QStringLiteral("Stray"), DownloadStatus::completed, mix);
        QTRY_COMPARE(texts(QStringLiteral("downloadFolderTileCount")), QStringList{"1 ترک"});
        openFolderMenuOf(QStringLiteral("Mix"), QStringLiteral("downloadFolderTileOptions"));
        window.click(QStringLiteral("downloadFolderRename"));
        QTRY_COMPARE(window.text(QStringLiteral("folderNameDialogTitle")), QStringLiteral("تغییر نام پوشه"));
        QCOMPARE(window.find(QStringLiteral("folderNameField"))->property("text").toString(), QStringLiteral("Mix"));
        answerNameDialog(QStringLiteral("Mix"));
        const QString inMix = placed(QStringLiteral("Mix")) + QStringLiteral("/track-31.mp3");
        QTRY_COMPARE(await(db().find(31, 0))->filePath, inMix);
        QVERIFY(!QFile::exists(stray.filePath));

        // The folder's page keeps its name and the shell's navigation; emptied, it says so.
        window.click(QStringLiteral("downloadFolderTile"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadFolderScreen")));
        QVERIFY(window.find(QStringLiteral("cvBottomNav")));
        QCOMPARE(window.text(QStringLiteral("pageTitle"), window.find(QStringLiteral("downloadFolderScreen"))), QStringLiteral("Mix"));
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle"), window.find(QStringLiteral("downloadFolderScreen"))),
                     QStringList{"Stray"});
        await(service().setTrackFolder(*await(db().find(31, 0)), std::nullopt));
        QTRY_VERIFY(window.find(QStringLiteral("downloadFolderEmpty")));
        QCOMPARE(texts(QStringLiteral("cvEmptyStateTitle"), window.find(QStringLiteral("downloadFolderEmpty"))),
                 QStringList{"این پوشه خالی است"});
    }

    void theSettingsSheet()
    {
        AccountWindow& window = open(480);
        window.services->preferences->setInt(QStringLiteral("cv_download_concurrency"), 3);
        add(41, QStringLiteral("One"));
        add(42, QStringLiteral("Two"));
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")).size(), 2);

        window.click(QStringLiteral("downloadsSettings"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadSettingsHeading")));
        QTRY_COMPARE(window.find(QStringLiteral("downloadConcurrency3"))->property("selected").toBool(), true);
        // The numbers sit at the row's end, clear of its label and hint.
        window.settle();
        QQuickItem* segments = window.find(QStringLiteral("downloadConcurrencySegments"));
        QQuickItem* labels = AccountWindow::find(window.find(QStringLiteral("downloadSettingsConcurrency")), QStringLiteral("downloadSettingTexts"));
        QVERIFY(segments && labels);
        const QRectF segmentsArea = segments->mapRectToScene(segments->boundingRect());
        QVERIFY(!segmentsArea.intersects(labels->mapRectToScene(labels->boundingRect())));
        QVERIFY(segmentsArea.right() < labels->mapRectToScene(labels->boundingRect()).left());
        window.click(QStringLiteral("downloadConcurrency1"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadConcurrency1"))->property("selected").toBool());
        QVERIFY(!window.find(QStringLiteral("downloadConcurrency3"))->property("selected").toBool());
        QTRY_COMPARE(window.services->preferences->getInt(QStringLiteral("cv_download_concurrency")), std::optional<qint64>(1));

        // Removing all asks first; "انصراف" keeps everything.
        window.click(QStringLiteral("downloadSettingsRemoveAll"));
        QTRY_COMPARE(window.text(QStringLiteral("confirmDialogTitle")), QStringLiteral("پاک‌کردن همهٔ دانلودها"));
        QCOMPARE(window.find(QStringLiteral("confirmDialogConfirm"))->property("tint").value<QColor>(), kDeletionRed);
        QTRY_VERIFY(!window.find(QStringLiteral("downloadSettingsHeading")));
        window.answerDialog(false);
        QTRY_VERIFY(!window.find(QStringLiteral("confirmDialogConfirm")));
        QCOMPARE(await(db().byStatus(DownloadStatus::completed)).size(), 2);

        // The clean-up says it is done once the service's list was read, and what the service
        // said when it refused.
        QSignalSpy toasts(&CvSnackBar::instance(), &CvSnackBar::shown);
        window.click(QStringLiteral("downloadsSettings"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadSettingsCleanUp")));
        window.click(QStringLiteral("downloadSettingsCleanUp"));
        QTRY_COMPARE(toasts.size(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("پاک‌سازی انجام شد."));
        QTRY_VERIFY(!window.find(QStringLiteral("downloadSettingsHeading")));
        failRoute(*m_service, QStringLiteral("/downloads"), 403);
        window.click(QStringLiteral("downloadsSettings"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadSettingsCleanUp")));
        window.click(QStringLiteral("downloadSettingsCleanUp"));
        QTRY_COMPARE(toasts.size(), 2);
        QCOMPARE(toasts.at(1).at(0).toString(), QStringLiteral("خطای سرور"));

        window.click(QStringLiteral("downloadsSettings"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadSettingsRemoveAll")));
        window.click(QStringLiteral("downloadSettingsRemoveAll"));
        window.answerDialog(true);
        QTRY_VERIFY(window.find(QStringLiteral("downloadsEmpty")));
        QVERIFY(await(db().byStatus(DownloadStatus::completed)).isEmpty());
        QCOMPARE(toasts.size(), 2);
    }

    // While the pointer rests on the downloads at work, a row that finishes keeps its place and
    // takes no clicks, and a new one waits; the list catches up when the pointer leaves.
    void theManagersRowsStayUnderThePointer()
    {
        AccountWindow& window = open(800, true, QStringLiteral("/downloads/manager"));
        add(51, QStringLiteral("First"), DownloadStatus::queued);
        add(52, QStringLiteral("Second"), DownloadStatus::queued);
        add(53, QStringLiteral("Third"), DownloadStatus::queued);
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), (QStringList{"Third", "Second", "First"}));
        window.settle();
        QObject* manager = window.find(QStringLiteral("downloadManagerActive"))->property("manager").value<QObject*>();
        QVERIFY(manager);
        QQuickItem* list = window.find(QStringLiteral("downloadManagerActiveList"));
        QQuickView& view = window.window->view();
        // Over the last row, whose neighbours above it are about to change.
        QTest::mouseMove(&view, list->mapToScene({list->width() / 2, 68 * 2 + 34}).toPoint());
        QTRY_VERIFY(manager->property("held").toBool());

        DownloadStatusUpdate finished;
        finished.status = DownloadStatus::completed;
        finished.progress = 1.0;
        QCOMPARE(await(db().updateStatus(53, 0, finished)), 1);
        add(54, QStringLiteral("Fourth"), DownloadStatus::queued);
        QTRY_COMPARE(manager->property("leftKeys").toStringList(), QStringList{"53:0"});
        QCOMPARE(texts(QStringLiteral("downloadTileTitle")), (QStringList{"Third", "Second", "First"}));
        QList<QQuickItem*> tiles = window.findAll(QStringLiteral("downloadTileDelete"));
        std::ranges::stable_sort(tiles, {}, [](const QQuickItem* item) { return item->mapToScene({0, 0}).y(); });
        QCOMPARE(tiles.size(), 3);
        QVERIFY(!tiles.first()->isEnabled());
        // A click on the row that left does nothing.
        window.click(tiles.first());
        QCOMPARE(await(db().find(53, 0)).value_or(DownloadRow()).status, DownloadStatus::completed);

        QTest::mouseMove(&view, window.find(QStringLiteral("downloadManagerTabs"))->mapToScene({10, 10}).toPoint());
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), (QStringList{"Fourth", "Second", "First"}));
        QVERIFY(manager->property("leftKeys").toStringList().isEmpty());
    }

    void theManagerFollowsDownloadsAtWorkAndTheFailedOnes()
    {
        // Slow enough to watch the bars move, fast enough to finish within the case.
        m_service->control(QStringLiteral("pace-media"), {{"chunk", 16 * 1024}, {"interval_ms", 40}, {"prefix", "download/"}});
        AccountWindow& window = open(800, true, QStringLiteral("/downloads/manager"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadManagerActiveEmpty")));
        TrackLight track;
        track.postId = 1001;
        track.trackIndex = 0;
        track.title = QStringLiteral("Paced");
        track.hasSource = true;
        QCOMPARE(await(service().enqueue(track)), DownloadRequestResult::queued);

        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), QStringList{"Paced"});
        QQuickItem* overall = nullptr;
        QTRY_VERIFY((overall = window.find(QStringLiteral("downloadManagerOverall"))) != nullptr);
        QTRY_VERIFY(overall->property("value").toDouble() > 0);
        const double seen = overall->property("value").toDouble();
        QTRY_VERIFY(overall->property("value").toDouble() > seen);
        QVERIFY(overall->property("value").toDouble() <= 1);
        // The overall bar and the row's fill from the same side, the left.
        const auto leftEdge = [](QQuickItem* item) { return item ? item->mapToScene({0, 0}).x() : -1.0; };
        QCOMPARE(leftEdge(window.find(QStringLiteral("downloadManagerOverallFill"))), leftEdge(overall));
        QCOMPARE(leftEdge(window.find(QStringLiteral("downloadTileProgressFill"))),
                 leftEdge(window.find(QStringLiteral("downloadTileProgress"))));
        // Finished, the row leaves the manager.
        QTRY_VERIFY_WITH_TIMEOUT(window.find(QStringLiteral("downloadManagerActiveEmpty")), 60000);
        QCOMPARE(await(db().find(1001, 0))->status, DownloadStatus::completed);

        // A failed one waits on the second tab until it is requested again.
        add(1029, QStringLiteral("Broken"), DownloadStatus::failed);
        window.click(QStringLiteral("downloadManagerTab1"));
        QTRY_COMPARE(texts(QStringLiteral("downloadTileTitle")), QStringList{"Broken"});
        window.click(QStringLiteral("downloadManagerRetryAll"));
        QTRY_VERIFY(window.find(QStringLiteral("downloadManagerFailedEmpty")));
        QVERIFY(await(db().find(1029, 0))->status != DownloadStatus::failed);
        // Nothing is left downloading when the client goes: a database answer still queued at
        // the application's end cannot be delivered any more.
        QTRY_COMPARE_WITH_TIMEOUT(await(db().find(1029, 0))->status, DownloadStatus::completed, 60000);
    }
};

LIRAFON_TEST_MAIN(DownloadsScreenTest)
#include "tst_downloads_screen.moc"
