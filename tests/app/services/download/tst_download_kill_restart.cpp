// Nothing a download saved is lost or left half-written when the program is killed: a client that
// only downloads (download_restart_client) fetches 100 tracks of the demo catalog from the paced
// fake service and is killed with SIGKILL at random moments, about fifteen times, and started
// again, then left to end. After every kill each finished row's file is whole; at the end every
// row is finished with its whole file, the public folder holds exactly the rows' files, no part
// file is left, the downloader has forgotten every task, and no track was reported finished twice.
// The moments come from a seed, printed, which LIRAFON_KILL_SEED sets to run a case again.
#include "api_session.h"
#include "download_fixture.h"
#include "kill_moments.h"

#include "core/storage/sqlite_connection.h"

#include <lirafon/identity.h>

#include <QDirIterator>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>

using namespace lirafon;
using namespace lirafon::test;

namespace {

constexpr int kTracks = 100;
constexpr int kKills = 15;

struct StoredRow {
    qint64 postId = 0;
    qint64 trackIndex = 0;
    QString status;
    QString filePath;
    QString remoteUrl;
    qint64 sizeBytes = 0;
};

} // namespace

class TestDownloadKillRestart : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    QTemporaryDir m_home;
    QHash<QString, QByteArray> m_servedDigests;   // by address

    QString dataFolder() const
    {
        return m_home.filePath(QStringLiteral(".local/share/" LIRAFON_COMPANY_NAME "/" LIRAFON_PRODUCT_NAME));
    }
    QString publicFolder() const { return m_home.filePath(QStringLiteral("Downloads/Lirafon")); }

    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = m_home.path();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        // No keychain: the session lives in the client's preference file.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/lirafon-test-bus"));
        return environment;
    }

    void prepareHome()
    {
        const QString home = m_home.path();
        QDir().mkpath(home + QStringLiteral("/.config"));
        QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n");
        for (const char* folder : {"Documents", "Downloads", "Music"})
            QDir().mkpath(home + u'/' + QLatin1String(folder));
    }

    QList<StoredRow> rows()
    {
        QList<StoredRow> stored;
        const QString path = m_home.filePath(QStringLiteral("Documents/lirafon_downloads.sqlite"));
        if (!QFile::exists(path))
            return stored;
        auto connection = SqliteConnection::open(path);
        connection->prepare("SELECT post_id, track_index, status, file_path, remote_url, size_bytes FROM downloads")
            .forEach([&stored](const SqliteRow& row) {
                stored.append({row.integer("post_id"), row.integer("track_index"), row.text("status"), row.text("file_path"),
                               row.text("remote_url"), row.integer("size_bytes")});
            });
        return stored;
    }

    qint64 storedTasks()
    {
        const QString path = dataFolder() + QStringLiteral("/downloader_tasks.sqlite");
        if (!QFile::exists(path))
            return 0;
        auto connection = SqliteConnection::open(path);
        SqliteStatement& count = connection->prepare("SELECT COUNT(*) AS n FROM tasks");
        return count.step() ? count.row().integer("n") : -1;
    }

    // The SHA-1 of what the service serves at the address.
    QByteArray servedDigest(const QString& url)
    {
        if (!m_servedDigests.contains(url)) {
            const auto answer = m_service->fetch("GET", url.mid(m_service->siteUrl().size()));
            m_servedDigests.insert(url, QCryptographicHash::hash(answer.body, QCryptographicHash::Sha1).toHex());
        }
        return m_servedDigests.value(url);
    }

    // Every finished row names a whole file: the served length and bytes.
    void checkFinishedRows(const QString& when)
    {
        for (const StoredRow& row : rows()) {
            if (row.status != u"completed")
                continue;
            const QString track = QStringLiteral("%1:%2 %3").arg(row.postId).arg(row.trackIndex).arg(when);
            QVERIFY2(QFileInfo(row.filePath).isFile(), qPrintable(track + QStringLiteral(": no file")));
            QVERIFY2(QFileInfo(row.filePath).size() == row.sizeBytes, qPrintable(track + QStringLiteral(": size")));
            QVERIFY2(sha1Of(row.filePath) == servedDigest(row.remoteUrl), qPrintable(track + QStringLiteral(": bytes")));
        }
    }

    QStringList arguments(const SessionTokens& tokens) const
    {
        return {QStringLiteral("--site"), m_service->siteUrl(), QStringLiteral("--access"), tokens.access,
                QStringLiteral("--refresh"), tokens.refresh, QStringLiteral("--catalog"),
                QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"), QStringLiteral("--tracks"), QString::number(kTracks)};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        prepareHome();
        m_service = std::make_unique<FakeServiceProcess>();
        // Slow enough that kills fall in the middle of transfers.
        m_service->control(QStringLiteral("pace-media"), {{"chunk", 48 * 1024}, {"interval_ms", 15}});
    }

    void nothingSavedIsLostToKills()
    {
        QRandomGenerator random = test::killMoments();
        const SessionTokens tokens = openSession(*m_service, 24 * 3600);

        bool endedEarly = false;
        for (int kill = 1; kill <= kKills && !endedEarly; ++kill) {
            QProcess client;
            client.setProcessEnvironment(clientEnvironment());
            client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            client.start(QStringLiteral(LIRAFON_RESTART_CLIENT), arguments(tokens));
            QVERIFY(client.waitForStarted(30000));
            // Some kills fall into the start itself, the others into the downloads.
            if (random.bounded(4) != 0) {
                while (!client.canReadLine() && client.state() == QProcess::Running)
                    client.waitForReadyRead(1000);
            }
            endedEarly = client.waitForFinished(int(random.bounded(50, 2500)));
            if (!endedEarly) {
                client.kill();
                QVERIFY(client.waitForFinished(30000));
            } else {
                QCOMPARE(client.exitCode(), 0);
            }
            checkFinishedRows(QStringLiteral("after kill %1").arg(kill));
        }

        QProcess client;
        client.setProcessEnvironment(clientEnvironment());
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start(QStringLiteral(LIRAFON_RESTART_CLIENT), arguments(tokens));
        QVERIFY(client.waitForFinished(400000));
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);

        const QList<StoredRow> finished = rows();
        QCOMPARE(finished.size(), kTracks);
        QSet<QString> files;
        for (const StoredRow& row : finished) {
            QCOMPARE(row.status, QStringLiteral("completed"));
            QCOMPARE(QFileInfo(row.filePath).absolutePath(), publicFolder());
            files.insert(QFileInfo(row.filePath).fileName());
        }
        checkFinishedRows(QStringLiteral("at the end"));
        QCOMPARE(files.size(), kTracks);
        // The public folder holds the rows' files and nothing else, hidden ones included.
        QStringList present = QDir(publicFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(QSet<QString>(present.cbegin(), present.cend()), files);
        QDirIterator parts(m_home.path(), {QStringLiteral("*.part")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY2(!parts.hasNext(), qPrintable(parts.hasNext() ? parts.next() : QString()));
        QCOMPARE(storedTasks(), 0);

        QHash<QString, int> completedReports;
        for (const QJsonValue& request : m_service->requests()) {
            if (request.toObject().value("path").toString() != u"/downloads/report")
                continue;
            const QJsonObject report = QJsonDocument::fromJson(request.toObject().value("body").toString().toUtf8()).object();
            if (report.value("status").toString() == u"completed")
                ++completedReports[QStringLiteral("%1:%2").arg(report.value("post_id").toInteger()).arg(report.value("track_index").toInteger())];
        }
        for (auto it = completedReports.cbegin(); it != completedReports.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key() + QStringLiteral(" reported finished %1 times").arg(it.value())));
    }
};

LIRAFON_TEST_MAIN(TestDownloadKillRestart)
#include "tst_download_kill_restart.moc"
