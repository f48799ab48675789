// The preference store: typed reads that give none for a value of another type, values that
// survive a restart, writes that replace the file atomically or fail loudly, and a file and
// folders that only the user may read.
#include "file_mode.h"
#include "test_environment.h"

#include "core/storage/preference_store.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace lirafon;
using lirafon::test::fileMode;

// Apart from the check of the default location, every test opens a PreferenceStore on a path of
// its own, so nothing stored in one case reaches another. The starting state is made through the
// store's setters or by putting raw JSON on disk before the store is constructed. Results are then
// read through the getters, through a second store on the same path, or from the file's bytes and
// permission bits. Slots ending in _data supply rows, and Qt Test runs the slot of the same name
// once for each row.
class TestPreferenceStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The counter goes up before use, so the calls give p1/preferences.json, then
    // p2/preferences.json and so on. Only a name is made: the folder and file do not exist until
    // writeFile or a store creates them.
    QString freshPath() { return m_dir.filePath(QStringLiteral("p%1/preferences.json").arg(++m_files)); }
    int m_files = 0;

    // A failed QVERIFY in here returns from this helper only; the test is marked as failed, but
    // the calling slot carries on. Existing content is truncated.
    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        // Opening a QFile does not create missing folders, so the parent comes first; mkpath also
        // succeeds when it already exists.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // An empty result stands for a file that could not be opened as well as for one without
    // content.
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void storedInTheApplicationDataFolder()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // Qt builds this folder from the organisation and application names. Changing either would
        // move the file, and preferences already saved would no longer be found.
        QVERIFY(folder.endsWith(QStringLiteral("/com.lirafon/Lirafon")));
        QCOMPARE(PreferenceStore::defaultFilePath(), folder + QStringLiteral("/preferences.json"));
        // Both calls must give the same instance: a store reads its file only at opening, so two
        // instances would not see each other's changes.
        QCOMPARE(PreferenceStore::shared().get(), PreferenceStore::shared().get());
    }

    void valuesSurviveARestart()
    {
        const QString path = freshPath();
        {
            // The inner scope destroys this store before the next one opens, so the values read
            // below can only come from the file.
            PreferenceStore store(path);
            store.setBool(QStringLiteral("cv_reduce_motion"), true);
            store.setInt(QStringLiteral("cv_download_cap_gb"), 5);
            store.setDouble(QStringLiteral("cv_text_scale"), 1.25);
            store.setString(QStringLiteral("cv_viz_style"), QStringLiteral("particles"));
            store.setStringList(QStringLiteral("cv_recent"), {QStringLiteral("باران"), QStringLiteral("شب")});
            store.setBool(QStringLiteral("cv_gone"), true);
            store.remove(QStringLiteral("cv_gone"));
        }
        const PreferenceStore reopened(path);
        QCOMPARE(reopened.getBool(QStringLiteral("cv_reduce_motion")), std::optional(true));
        // The type is spelled out because std::optional(5) would hold an int, and QCOMPARE needs
        // the same type on both sides.
        QCOMPARE(reopened.getInt(QStringLiteral("cv_download_cap_gb")), std::optional<qint64>(5));
        QCOMPARE(reopened.getDouble(QStringLiteral("cv_text_scale")), std::optional(1.25));
        QCOMPARE(reopened.getString(QStringLiteral("cv_viz_style")), std::optional(QStringLiteral("particles")));
        QCOMPARE(reopened.getStringList(QStringLiteral("cv_recent")),
                 std::optional(QStringList{QStringLiteral("باران"), QStringLiteral("شب")}));
        QVERIFY(!reopened.containsKey(QStringLiteral("cv_gone")));
        QCOMPARE(reopened.getBool(QStringLiteral("cv_absent")), std::nullopt);
    }

    // The file is read once, when the store opens.
    void readOnceAtOpening()
    {
        const QString path = freshPath();
        writeFile(path, R"({"cv_lyrics_first": true})");
        const PreferenceStore store(path);
        // The file changes behind the open store, which must still answer true from memory.
        writeFile(path, R"({"cv_lyrics_first": false})");
        QCOMPARE(store.getBool(QStringLiteral("cv_lyrics_first")), std::optional(true));
    }

    void valueOfAnotherTypeGivesNone_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("type");
        QTest::newRow("text read as bool") << QByteArray(R"("true")") << QStringLiteral("bool");
        QTest::newRow("number read as bool") << QByteArray("1") << QStringLiteral("bool");
        QTest::newRow("bool read as int") << QByteArray("true") << QStringLiteral("int");
        // A fraction gives none rather than being cut to 1.
        QTest::newRow("fraction read as int") << QByteArray("1.5") << QStringLiteral("int");
        QTest::newRow("text read as double") << QByteArray(R"("1.2")") << QStringLiteral("double");
        QTest::newRow("number read as text") << QByteArray("3") << QStringLiteral("string");
        QTest::newRow("null read as text") << QByteArray("null") << QStringLiteral("string");
        QTest::newRow("object read as text") << QByteArray("{}") << QStringLiteral("string");
        // One element of another type makes the whole list none; the result is not a shortened
        // list holding just "a".
        QTest::newRow("mixed list read as texts") << QByteArray(R"(["a", 1])") << QStringLiteral("list");
        QTest::newRow("text read as texts") << QByteArray(R"("a")") << QStringLiteral("list");
    }

    void valueOfAnotherTypeGivesNone()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, type);
        const QString path = freshPath();
        writeFile(path, "{\"key\": " + stored + "}");
        const PreferenceStore store(path);
        const QString key = QStringLiteral("key");
        // The key is present even when its value is null, so the none expected below comes from
        // the value's type and not from a missing key or a file that failed to parse.
        QVERIFY(store.containsKey(key));
        if (type == u"bool")
            QCOMPARE(store.getBool(key), std::nullopt);
        else if (type == u"int")
            QCOMPARE(store.getInt(key), std::nullopt);
        else if (type == u"double")
            QCOMPARE(store.getDouble(key), std::nullopt);
        else if (type == u"string")
            QCOMPARE(store.getString(key), std::nullopt);
        else
            QCOMPARE(store.getStringList(key), std::nullopt);
    }

    void unreadableFileStartsEmpty()
    {
        const QString path = freshPath();
        writeFile(path, "{ not json");
        PreferenceStore store(path);
        QVERIFY(!store.containsKey(QStringLiteral("cv_latin_digits")));
        store.setBool(QStringLiteral("cv_latin_digits"), false);
        // The second store opens while the first is still alive, so setBool must have replaced the
        // broken content before it returned. Expecting a stored false also tells it apart from an
        // absent key.
        QCOMPARE(PreferenceStore(path).getBool(QStringLiteral("cv_latin_digits")), std::optional(false));
    }

    // The file holds the signed-in user's record. Folders the store creates are private too; one
    // that already exists keeps its permissions.
    void onlyTheUserMayReadTheFile_data()
    {
        QTest::addColumn<bool>("earlierFile");
        QTest::newRow("new file in new folders") << false;
        QTest::newRow("file of an earlier version replaced") << true;
    }
    void onlyTheUserMayReadTheFile()
    {
        QFETCH(bool, earlierFile);
        // For a new file the path becomes, for example, p3/data/preferences.json, so that two
        // levels of folder are missing and the store has to create both.
        const QString path = earlierFile ? freshPath() : QFileInfo(freshPath()).absolutePath() + QStringLiteral("/data/preferences.json");
        const QString folder = QFileInfo(path).absolutePath();
        if (earlierFile) {
            writeFile(path, R"({"cv_seen_onboarding": true})");
            // The mode is set explicitly because the one a new file gets depends on the process's
            // umask.
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
            QCOMPARE(fileMode(path), 0644);
        }
        // Compared only when the folder existed before the store opened.
        const int folderBefore = fileMode(folder);

        PreferenceStore store(path);
        store.setString(QStringLiteral("cv_cached_user"), QStringLiteral(R"({"email": "reza@lirafon.ir"})"));
        QCOMPARE(fileMode(path), 0600);
        QCOMPARE(fileMode(folder), earlierFile ? folderBefore : 0700);
        if (!earlierFile)
            QCOMPARE(fileMode(QFileInfo(folder).path()), 0700);
        // Removing a key writes the file again, so the mode is checked a second time, and the raw
        // bytes are searched to show that the value has left the disk.
        store.remove(QStringLiteral("cv_cached_user"));
        QCOMPARE(fileMode(path), 0600);
        QVERIFY(!readFile(path).contains("lirafon.ir"));
    }

    // A failed write throws; the value stays in memory, and the file keeps its last good content.
    void failedWriteThrowsAndKeepsTheFile()
    {
        const QString path = freshPath();
        PreferenceStore store(path);
        store.setBool(QStringLiteral("cv_crash_reports"), true);
        const QByteArray before = readFile(path);
        // Root ignores permissions, so the folder is made unusable by a file in its place.
        const QString folder = QFileInfo(path).absolutePath();
        // The target is relative to the folder, so the file lands beside it and survives the
        // removal on the next line.
        QVERIFY(QDir(folder).rename(QStringLiteral("preferences.json"), QStringLiteral("../moved.json")));
        QVERIFY(QDir(folder).removeRecursively());
        // A plain file now has the folder's name, so no preferences.json can be created beneath
        // it.
        writeFile(folder, "in the way");

        QVERIFY_THROWS_EXCEPTION(PreferenceWriteError, store.setBool(QStringLiteral("cv_crash_reports"), false));
        QCOMPARE(store.getBool(QStringLiteral("cv_crash_reports")), std::optional(false));
        QCOMPARE(readFile(QFileInfo(folder).absolutePath() + QStringLiteral("/moved.json")), before);
    }
};

LIRAFON_TEST_MAIN(TestPreferenceStore)
#include "tst_preference_store.moc"
