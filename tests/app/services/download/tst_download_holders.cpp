// The download holders over a real service and database: the eight settings read, clamped,
// stored and handed to the service; the auto-delete age clearing old downloads and refreshing the
// total at once; the finished downloads of one folder; the lists following the database.
#include "client_harness.h"
#include "service_rig.h"

#include "core/storage/preference_store.h"
#include "services/download/download_holders.h"
#include "services/download/download_preferences.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// One setting by name, read and set through QVariant so that one table covers all eight.
struct Setting {
    // The name the preference store files the setting under; the test uses it to seed and check
    // the stored value without going through the holder.
    const char* key;
    std::function<QVariant(ProviderContainer&)> read;
    // The change is complete only once the returned task has been awaited.
    std::function<QCoro::Task<>(ProviderContainer&, QVariant)> store;
};

// Value is the type the QVariant is converted to before the holder's notifier stores it. Both
// lambdas keep a reference to the holder, so it must outlive the returned Setting; the table below
// passes providers that are not local to it.
template<class Holder, class Value>
Setting settingOf(const char* key, const Holder& holder)
{
    return {key,
            [&holder](ProviderContainer& container) { return QVariant::fromValue(container.read(holder)); },
            [&holder](ProviderContainer& container, QVariant value) {
                return container.read(holder.notifier())->store(value.value<Value>());
            }};
}

// Quality needs its own pair of functions because its state is an optional enum, while the table
// speaks in text keys.
Setting qualitySetting()
{
    return {preference_keys::kDownloadQuality,
            [](ProviderContainer& container) {
                const std::optional<PlaybackQuality> quality = container.read(downloadQualityProvider);
                // No quality becomes an invalid QVariant, which is what the row "quality unknown
                // reads none" compares with.
                return quality ? QVariant(qualityKey(*quality)) : QVariant();
            },
            [](ProviderContainer& container, QVariant value) {
                return container.read(downloadQualityProvider.notifier())->store(qualityFromKey(value.toString()));
            }};
}

const QHash<QString, Setting>& settings()
{
    namespace keys = preference_keys;
    // Built once, on the first call. The names on the left are the ones the data rows put in their
    // "setting" column.
    static const QHash<QString, Setting> all = {
        {"concurrency", settingOf<decltype(downloadConcurrencyProvider), int>(keys::kDownloadConcurrency, downloadConcurrencyProvider)},
        {"quality", qualitySetting()},
        {"ask", settingOf<decltype(askDownloadQualityProvider), bool>(keys::kDownloadAskQuality, askDownloadQualityProvider)},
        {"wifi", settingOf<decltype(wifiOnlyDownloadProvider), bool>(keys::kDownloadWifiOnly, wifiOnlyDownloadProvider)},
        {"cap", settingOf<decltype(downloadStorageCapProvider), int>(keys::kDownloadCapGb, downloadStorageCapProvider)},
        {"age", settingOf<decltype(autoDeleteAgeProvider), int>(keys::kDownloadAutoDeleteDays, autoDeleteAgeProvider)},
        {"root", settingOf<decltype(downloadStorageRootProvider), QString>(keys::kDownloadStorageRoot, downloadStorageRootProvider)},
        {"desktop", settingOf<decltype(desktopDownloadDirProvider), QString>(keys::kDesktopDownloadDir, desktopDownloadDirProvider)},
    };
    return all;
}

} // namespace

// One rig serves the whole class, while each test function and each data row gets its own
// preference file and container from init().
class TestDownloadHolders : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServiceRig> m_rig;
    QTemporaryDir m_dir;
    // Shared with the container, which receives it as the value of prefsProvider.
    std::shared_ptr<PreferenceStore> m_preferences;
    std::unique_ptr<ProviderContainer> m_container;
    int m_runs = 0;

    ServiceRig& rig() { return *m_rig; }

    // Plays a new start of the program: a second store is opened on the same file and a new
    // container is built over it, so no holder keeps state from before. The database and service
    // remain the rig's. It takes the path from the current store, so m_preferences must already be
    // set.
    void restart()
    {
        m_preferences = std::make_shared<PreferenceStore>(m_preferences->filePath());
        m_container = std::make_unique<ProviderContainer>(std::vector<Override>{
            prefsProvider.overrideWithValue(m_preferences), downloadDbProvider.overrideWithValue(rig().db),
            downloadServiceProvider.overrideWithValue(rig().service)});
    }
    // Writes a row straight to the database without the service taking part. The track index is
    // always 0, so within these tests the post id alone tells rows apart, and lookups pass 0 as
    // the index.
    void addRow(qint64 postId, DownloadStatus status, std::optional<qint64> folderId = std::nullopt,
                std::optional<QDateTime> completedAt = std::nullopt, qint64 size = 0)
    {
        DownloadsCompanion row;
        row.postId = postId;
        row.trackIndex = 0;
        row.status = status;
        // The field is set even when the argument holds no folder, so the row states that it has
        // none rather than leaving the field out.
        row.folderId.emplace(folderId);
        row.completedAt = completedAt;
        row.sizeBytes = size;
        await(rig().db->upsert(row));
    }
    // The posts of a stream's list; none while it has none.
    QList<qint64> postsOf(const StreamProvider<QList<DownloadRow>>& holder)
    {
        // A plain read; the callers hold a subscription to the same provider so that it goes on
        // following the database between polls.
        const AsyncValue<QList<DownloadRow>> rows = m_container->read(holder);
        QList<qint64> posts;
        // Without a value the loop runs over an empty list, so a QTRY comparison can go on polling
        // while the stream is loading.
        for (const DownloadRow& row : rows.hasValue() ? rows.value() : QList<DownloadRow>())
            posts.append(row.postId);
        // Sorted so that the comparisons do not depend on the order the list is shown in.
        std::sort(posts.begin(), posts.end());
        return posts;
    }

private slots:
    void initTestCase() { m_rig = std::make_unique<ServiceRig>(); }

    void init()
    {
        rig().newSession();
        rig().fresh();
        // The number rises before every test function and data row, so no run finds a preference
        // file left by an earlier one.
        m_preferences = std::make_shared<PreferenceStore>(m_dir.filePath(QStringLiteral("run-%1/preferences.json").arg(++m_runs)));
        restart();
    }

    // The container goes before the rig whose database and service it was given. The subscriptions
    // are locals of the tests, so they have already ended here.
    void cleanup() { m_container.reset(); }
    void cleanupTestCase() { m_rig.reset(); }

    // What each setting reads from a stored value, and what setting a value stores.
    void settingsReadAndStore_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QJsonValue>("stored");     // undefined: no key
        QTest::addColumn<QVariant>("read");
        QTest::addColumn<QVariant>("set");
        QTest::addColumn<QJsonValue>("storedAfter"); // undefined: the key removed
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("concurrency absent") << "concurrency" << none << QVariant(2) << QVariant(3) << QJsonValue(3);
        // Together the two halves show the range 1 to 3: a stored 9 is read as 3, and setting 0
        // stores 1.
        QTest::newRow("concurrency 9 reads 3") << "concurrency" << QJsonValue(9) << QVariant(3) << QVariant(0) << QJsonValue(1);
        QTest::newRow("quality unknown reads none") << "quality" << QJsonValue("ultra") << QVariant() << QVariant("high")
                                                    << QJsonValue("high");
        QTest::newRow("quality none removes") << "quality" << QJsonValue("low") << QVariant("low") << QVariant("") << none;
        // Absent reads as true here, so false has to be written out rather than expressed by
        // removing the key.
        QTest::newRow("ask absent") << "ask" << none << QVariant(true) << QVariant(false) << QJsonValue(false);
        QTest::newRow("wifi absent") << "wifi" << none << QVariant(false) << QVariant(true) << QJsonValue(true);
        // A negative cap is raised to 0 and the key stays, unlike the empty texts below, which
        // remove theirs.
        QTest::newRow("cap -2 stores 0") << "cap" << QJsonValue(5) << QVariant(5) << QVariant(-2) << QJsonValue(0);
        QTest::newRow("age absent") << "age" << none << QVariant(0) << QVariant(-1) << QJsonValue(0);
        QTest::newRow("root empty removes") << "root" << QJsonValue("/data/x") << QVariant("/data/x") << QVariant("")
                                            << none;
        QTest::newRow("desktop empty removes") << "desktop" << QJsonValue("/music") << QVariant("/music") << QVariant("")
                                               << none;
        QTest::newRow("desktop set") << "desktop" << none << QVariant("") << QVariant("/music") << QJsonValue("/music");
    }

    // Seeds the file, reads through the holder, stores through the holder, then checks the file
    // with a store of its own.
    void settingsReadAndStore()
    {
        QFETCH(QString, setting);
        QFETCH(QJsonValue, stored);
        QFETCH(QVariant, read);
        QFETCH(QVariant, set);
        QFETCH(QJsonValue, storedAfter);
        // The constant hash returns a copy, which this reference keeps alive to the end of the
        // function. A name missing from settings() would give an empty Setting with no functions
        // to call, so every data row must use a name from that table.
        const Setting& holder = settings()[setting];
        const QString key = QString::fromLatin1(holder.key);
        if (!stored.isUndefined()) {
            // Seeds are text or whole numbers; the two bool settings start without a key.
            if (stored.isString())
                m_preferences->setString(key, stored.toString());
            else
                m_preferences->setInt(key, stored.toInteger());
            restart();
        }
        QCOMPARE(holder.read(*m_container), read);
        await(holder.store(*m_container, set));
        // Read back as a new run would.
        restart();
        // Presence is checked apart from the value because a stored 0 and a removed key differ: a
        // cap of -2 leaves the key with 0, an empty root leaves no key.
        const PreferenceStore again(m_preferences->filePath());
        QCOMPARE(again.containsKey(key), !storedAfter.isUndefined());
        // The type of the expected value picks the getter. An undefined one matches no branch, as
        // the missing key was the whole check.
        if (storedAfter.isString())
            QCOMPARE(again.getString(key), std::optional(storedAfter.toString()));
        else if (storedAfter.isBool())
            QCOMPARE(again.getBool(key), std::optional(storedAfter.toBool()));
        else if (storedAfter.isDouble())
            QCOMPARE(again.getInt(key), std::optional(storedAfter.toInteger()));
    }

    // The settings that govern the service reach it.
    void settingsReachTheService()
    {
        // The service's fields are compared without polling, so a store must have reached the
        // service by the time its task ends.
        await(m_container->read(wifiOnlyDownloadProvider.notifier())->store(true));
        QVERIFY(rig().service->wifiOnly);
        await(m_container->read(downloadStorageCapProvider.notifier())->store(3));
        // 3 GB counted in binary units: 3 * 1024 * 1024 * 1024 = 3221225472 bytes.
        QCOMPARE(rig().service->capBytes, qint64(3221225472));
        await(m_container->read(downloadStorageCapProvider.notifier())->store(-2));
        QCOMPARE(rig().service->capBytes, 0);
        await(m_container->read(downloadStorageRootProvider.notifier())->store(QStringLiteral("/tmp/x")));
        QCOMPARE(rig().service->storageRoot, QStringLiteral("/tmp/x"));
        const QString custom = rig().files.files.filePath(QStringLiteral("Music"));
        await(m_container->read(desktopDownloadDirProvider.notifier())->store(custom));
        QCOMPARE(rig().service->desktopDir, custom);
        // The path arrives asynchronously, so it is listened to and polled, unlike the service's
        // own fields.
        const ProviderSubscription path = m_container->listen(desktopDownloadPathProvider, [](const auto&) {});
        QTRY_COMPARE(desktopPath(), custom);
        await(m_container->read(desktopDownloadDirProvider.notifier())->store(QString()));
        // An empty setting falls back to the Lirafon folder inside the system's download location.
        QTRY_COMPARE(desktopPath(), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + "/Lirafon");
    }

    // One transfer at a time once the concurrency is set to 0.
    void concurrencyZeroRunsOne()
    {
        await(m_container->read(downloadConcurrencyProvider.notifier())->store(0));
        QCOMPARE(m_container->read(downloadConcurrencyProvider), 1);
        // Each track of 256 KiB goes out in eight chunks of 32 KiB, which keeps a transfer open
        // long enough for a second one to overlap it and show in the peak.
        rig().files.service->control(QStringLiteral("pace-media"), {{"chunk", 32 * 1024}, {"interval_ms", 10}});
        const QList<std::pair<qint64, qint64>> tracks = demoTracks().mid(0, 3);
        for (const auto& track : tracks) {
            rig().serveTrack(track, 256 * 1024);
            QCOMPARE(await(rig().service->enqueue(ServiceRig::track(track.first, track.second))), DownloadRequestResult::queued);
        }
        for (const auto& track : tracks)
            QTRY_COMPARE_WITH_TIMEOUT(rig().row(track.first, track.second).status, DownloadStatus::completed, 30000);
        // All three tracks have finished by now, so the peak covers the whole run.
        QCOMPARE(rig().files.service->control(QStringLiteral("media-replies")).toObject().value("peak").toInt(), 1);
    }

    // An age of 30 days deletes what finished 30 or more days ago at once, and the total follows.
    // Its value once it has one, else -1.
    qint64 storageUsed()
    {
        const AsyncValue<qint64> used = m_container->read(storageUsedProvider);
        return used.hasValue() ? used.value() : -1;
    }
    // Qt Test runs only slots that return void, so this helper and storageUsed() are not taken for
    // tests. The "?" stands for no value yet and equals no expected path.
    QString desktopPath()
    {
        const AsyncValue<QString> path = m_container->read(desktopDownloadPathProvider);
        return path.hasValue() ? path.value() : QStringLiteral("?");
    }

    void autoDeleteAgeClearsAtOnce()
    {
        // Ages are counted from the rig's clock, which puts the first row exactly on the 30 day
        // limit and the second one day inside it.
        const QDateTime now = rig().files.clock->now();
        addRow(1, DownloadStatus::completed, std::nullopt, now.addDays(-30), 1000);
        addRow(2, DownloadStatus::completed, std::nullopt, now.addDays(-29), 200);
        const ProviderSubscription used = m_container->listen(storageUsedProvider, [](const auto&) {});
        // Waits for the total of both rows, 1000 + 200, so that the later 200 is seen as a change.
        QTRY_COMPARE(storageUsed(), 1200);
        await(m_container->read(autoDeleteAgeProvider.notifier())->store(30));
        // Not polled: the old row must be gone when the store's task ends. Only the total below
        // may lag behind.
        QVERIFY(!await(rig().db->find(1, 0)));
        QVERIFY(await(rig().db->find(2, 0)));
        QTRY_COMPARE(storageUsed(), 200);
        // Age 0 deletes nothing; the row of 29 days is still there afterwards.
        await(m_container->read(autoDeleteAgeProvider.notifier())->store(0));
        QVERIFY(await(rig().db->find(2, 0)));
    }

    // The lists follow the database; a folder lists a download only once it has finished.
    void listsFollowTheDatabase()
    {
        const qint64 three = await(rig().db->createFolder(QStringLiteral("a")));
        const qint64 four = await(rig().db->createFolder(QStringLiteral("b")));
        const ProviderSubscription active = m_container->listen(activeDownloadsProvider, [](const auto&) {});
        const ProviderSubscription folder = m_container->listen(downloadsInFolderProvider(three), [](const auto&) {});
        // Folder 0 asks for the downloads that lie in no folder, such as post 12.
        const ProviderSubscription loose = m_container->listen(downloadsInFolderProvider(0), [](const auto&) {});
        const ProviderSubscription counts = m_container->listen(downloadFolderCountsProvider, [](const auto&) {});
        addRow(10, DownloadStatus::running, three);
        addRow(11, DownloadStatus::completed, three);
        addRow(12, DownloadStatus::completed);
        addRow(13, DownloadStatus::paused, four);
        // Running and paused rows both count as active; the completed 11 and 12 do not.
        QTRY_COMPARE(postsOf(activeDownloadsProvider), (QList<qint64>{10, 13}));
        QTRY_COMPARE(m_container->read(downloadsInFolderProvider(three)).size(), 1);
        QCOMPARE(m_container->read(downloadsInFolderProvider(three)).first().postId, 11);
        QTRY_COMPARE(m_container->read(downloadsInFolderProvider(0)).size(), 1);
        // Only finished downloads are counted, and a folder without one has no entry: folder four
        // holds just a paused row, and post 12 belongs to no folder.
        QCOMPARE((m_container->read(downloadFolderCountsProvider)), (QHash<qint64, int>{{three, 1}}));

        DownloadStatusUpdate done;
        done.status = DownloadStatus::completed;
        // Finishing post 10 moves it from the active list into its folder, which leaves 13 active
        // and raises the folder's count from 1 to 2.
        await(rig().db->updateStatus(10, 0, done));
        QTRY_COMPARE(m_container->read(downloadsInFolderProvider(three)).size(), 2);
        QTRY_COMPARE(postsOf(activeDownloadsProvider), (QList<qint64>{13}));
        QCOMPARE((m_container->read(downloadFolderCountsProvider)), (QHash<qint64, int>{{three, 2}}));
    }
};

LIRAFON_TEST_MAIN(TestDownloadHolders)
#include "tst_download_holders.moc"
