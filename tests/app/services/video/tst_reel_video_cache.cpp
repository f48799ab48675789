// The reel video cache over the fake service's media: a file kept under the SHA-1 of its address in
// a folder of the user's own, one download for two preloads, nothing kept of a cut or oversized
// answer, a stale file never returned, the oldest file going once more than 60 are kept, and a
// download killed with its program leaving no file behind once the cache is used again.
#include "await.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/utils/uncaught_errors.h"

#include "services/video/reel_video_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>

using namespace lirafon;
using namespace lirafon::test;

// Calls preload and cachedPath on the shared ReelVideoCache instance and checks the outcome from
// two sides: the files in its folder and the requests the service process has logged. The service
// and its media last for the whole run; init resets the service and empties the folder, so a test
// starts with no files and a request count of zero. Tests about age or number of files write them
// straight into the folder with putCached instead of downloading them.
class TestReelVideoCache : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServiceProcess> m_service;
    QString m_media;
    QByteArray m_clip;

    QString url(int reel) const { return m_service->siteUrl() + QStringLiteral("/media/video/reel-%1.mp4").arg(reel); }

    // The service logs one path, relative to the media folder, for a request, and the matches are
    // counted. Requests for a file that does not exist count as well, which the "not found" row
    // relies on.
    int mediaRequests(int reel)
    {
        const QJsonArray seen = m_service->control(QStringLiteral("media-requests")).toArray();
        return int(std::count(seen.begin(), seen.end(), QJsonValue(QStringLiteral("video/reel-%1.mp4").arg(reel))));
    }

    // Hidden and system entries are included so that a leftover temporary file would show up too.
    static QStringList filesInCache() { return QDir(ReelVideoCache::folder()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // A cached file of an address, written `age` ago.
    static void putCached(const QString& address, std::chrono::hours age)
    {
        QVERIFY(QDir().mkpath(ReelVideoCache::folder()));
        QFile file(ReelVideoCache::pathFor(address));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("cached");
        // Written out first, so that closing the file does not stamp it with the present time.
        QVERIFY(file.flush());
        // An age of 15 days arrives as 360 hours and sets the time 1,296,000 seconds back.
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-std::chrono::seconds(age).count()), QFileDevice::FileModificationTime));
    }

private slots:
    void initTestCase()
    {
        m_media = isolatedRoot() + QStringLiteral("/cache-media");
        QVERIFY(QDir().mkpath(m_media + QStringLiteral("/video")));
        // Four 32-byte digests, repeated 8192 times, make 1,048,576 bytes. The cache tests compare
        // bytes and play nothing, so the content need not be a video.
        for (int i = 0; i < 4; ++i)
            m_clip.append(QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).repeated(8192));
        // Only reels 1 to 3 exist; reel 7 is used elsewhere as the missing one.
        for (int reel = 1; reel <= 3; ++reel) {
            QFile clip(m_media + QStringLiteral("/video/reel-%1.mp4").arg(reel));
            QVERIFY(clip.open(QIODevice::WriteOnly));
            clip.write(m_clip);
        }
        m_service = std::make_unique<FakeServiceProcess>(QStringLiteral(LIRAFON_DEMO_FIXTURES), m_media);
    }
    void init()
    {
        m_service->reset();
        for (const QString& name : filesInCache())
            QFile::remove(ReelVideoCache::folder() + u'/' + name);
    }

    void aPreloadedFileIsKeptUnderItsAddressesDigest()
    {
        QVERIFY(!await(ReelVideoCache::instance().cachedPath(url(1))));
        await(ReelVideoCache::instance().preload(url(1)));
        const std::optional<QString> path = await(ReelVideoCache::instance().cachedPath(url(1)));
        QVERIFY(path);
        // The name is the digest's 40 hex digits, without the address's extension.
        QCOMPARE(QFileInfo(*path).fileName(), QString::fromLatin1(QCryptographicHash::hash(url(1).toUtf8(), QCryptographicHash::Sha1).toHex()));
        QFile file(*path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_clip);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // No permission bit for group or others may be set, so the folder's mode can be 0700 at
        // most.
        QCOMPARE(QFileInfo(ReelVideoCache::folder()).permissions() & others, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(ReelVideoCache::folder()).absoluteFilePath(),
                 QFileInfo(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/cv_reels_video")).absoluteFilePath());
        // Once kept, it is not fetched again.
        await(ReelVideoCache::instance().preload(url(1)));
        // Two preloads have run by now; a count of one shows that the second was met from the
        // folder.
        QCOMPARE(mediaRequests(1), 1);
    }

    void twoPreloadsFetchOnce()
    {
        // The delay keeps the first download running when the second preload starts.
        m_service->control(QStringLiteral("delay"), {{"path", "/media/video/reel-2.mp4"}, {"ms", 300}});
        lirafon::detach(ReelVideoCache::instance().preload(url(2)));
        await(ReelVideoCache::instance().preload(url(2)));
        // Polled, so the test does not depend on whether the second preload waits for the first
        // download.
        QTRY_VERIFY(await(ReelVideoCache::instance().cachedPath(url(2))));
        QCOMPARE(mediaRequests(2), 1);
    }

    void anEmptyOrForeignAddressIsNeverCached_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << "";
        QTest::newRow("a file URL") << "file:///etc/hostname";
        QTest::newRow("a relative path") << "reel-1.mp4";
    }
    void anEmptyOrForeignAddressIsNeverCached()
    {
        QFETCH(QString, address);
        // A refused address is no error: the preload returns normally and simply leaves nothing
        // behind.
        await(ReelVideoCache::instance().preload(address));
        QVERIFY(!await(ReelVideoCache::instance().cachedPath(address)));
        QVERIFY(filesInCache().isEmpty());
    }

    void anAnswerThatIsNotTheWholeFileLeavesNothing_data()
    {
        // A cutAt of -1 means that the answer is not cut. The other row stops after 50,000 of
        // 1,048,576 bytes.
        QTest::addColumn<int>("reel");
        QTest::addColumn<qint64>("cutAt");
        QTest::newRow("cut off") << 3 << qint64(50000);
        QTest::newRow("not found") << 7 << qint64(-1);
    }
    void anAnswerThatIsNotTheWholeFileLeavesNothing()
    {
        QFETCH(int, reel);
        QFETCH(qint64, cutAt);
        if (cutAt >= 0)
            m_service->control(QStringLiteral("cut-media"), {{"path", QStringLiteral("video/reel-%1.mp4").arg(reel)}, {"bytes", cutAt}});
        await(ReelVideoCache::instance().preload(url(reel)));
        // Proves that the service was asked, as an empty folder would also follow from no request
        // at all. The count may exceed one, which leaves room for retries.
        QVERIFY(mediaRequests(reel) >= 1);
        QVERIFY(!await(ReelVideoCache::instance().cachedPath(url(reel))));
        QVERIFY(filesInCache().isEmpty());
    }

    void aStaleFileIsNeitherReturnedNorKept()
    {
        // Files of 15 and 13 days lie on either side of the age limit: the first is refused, the
        // second returned.
        putCached(url(1), std::chrono::hours(24 * 15));
        QVERIFY(!await(ReelVideoCache::instance().cachedPath(url(1))));
        putCached(url(2), std::chrono::hours(24 * 13));
        QVERIFY(await(ReelVideoCache::instance().cachedPath(url(2))));
        // A preload fetches the stale one afresh.
        await(ReelVideoCache::instance().preload(url(1)));
        QCOMPARE(mediaRequests(1), 1);
        QVERIFY(await(ReelVideoCache::instance().cachedPath(url(1))));
    }

    void theOldestGoesBeyondSixtyFiles()
    {
        // File 0 is 100 hours old, file 1 is 99 and so on, all far younger than the 13 days
        // accepted above, so only the number of files can remove one. The addresses are just names
        // here and are not fetched.
        for (int i = 0; i < ReelVideoCache::kMostFiles; ++i)
            putCached(QStringLiteral("https://cdn.example/%1.mp4").arg(i), std::chrono::hours(100 - i));
        await(ReelVideoCache::instance().preload(url(1)));
        // The preload adds one file beyond the limit, so exactly one must go: file 0, while file
        // 1, the next oldest, stays.
        QCOMPARE(filesInCache().size(), ReelVideoCache::kMostFiles);
        QVERIFY(!QFile::exists(ReelVideoCache::pathFor(QStringLiteral("https://cdn.example/0.mp4"))));
        QVERIFY(QFile::exists(ReelVideoCache::pathFor(QStringLiteral("https://cdn.example/1.mp4"))));
        QVERIFY(await(ReelVideoCache::instance().cachedPath(url(1))));
    }

    // A download goes into an unnamed save file: killed halfway, it leaves nothing in the folder.
    void aKilledDownloadLeavesNoFile()
    {
        // With the answer held, the child's download cannot finish before the kill.
        m_service->control(QStringLiteral("hold"), {{"path", "/media/video/reel-2.mp4"}});
        QProcess child;
        // The cache location depends on the organisation and application names, so the child gets
        // this program's and writes into the folder checked below.
        child.start(QStringLiteral(LIRAFON_REEL_CACHE_CHILD),
                    {url(2), QCoreApplication::organizationName(), QCoreApplication::applicationName()});
        QVERIFY(child.waitForStarted());
        // Waiting for the request makes sure that the kill falls within the download and not
        // before it.
        QTRY_COMPARE_WITH_TIMEOUT(mediaRequests(2), 1, 20000);
        ::kill(pid_t(child.processId()), SIGKILL);
        // SIGKILL gives the child no chance to tidy up, so an empty folder afterwards is not the
        // work of its exit code.
        QVERIFY(child.waitForFinished());
        QVERIFY(filesInCache().isEmpty());
    }
};

LIRAFON_TEST_MAIN(TestReelVideoCache)
#include "tst_reel_video_cache.moc"
