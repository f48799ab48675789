// Covers of music files written from their index rows: once per path into a folder only the user
// may read, never through a link planted in their place, rewritten when the file there has the
// wrong size, and "" whenever there is nothing to show or anything fails.
#include "file_mode.h"
#include "scanner_rig.h"
#include "tagged_audio.h"
#include "test_environment.h"

#include "core/platform/client_files.h"
#include "services/device_music/device_cover_cache.h"

#include <QCryptographicHash>
#include <QImage>
#include <QtTest>

#include <sys/stat.h>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Tests a cover cache by storing rows straight in the database, without a scan, then asking for
// the cover by music path and looking at the file left on disk. The music files themselves never
// exist, so a cover can come from the row alone. Tests that must prepare the disk first take the
// cover's name from fileFor(), put something there and then call coverFor(). Apart from the broken
// database, each test works on a rig of its own; the two generated pictures are shared.
DeviceTracksCompanion rowWithPicture(const QString& path, std::optional<QByteArray> picture)
{
    DeviceTracksCompanion row;
    row.path = path;
    row.title = QStringLiteral("t");
    // The outer optional is set in every case, so a missing picture is an explicit empty value
    // inside it and not a field left out.
    row.artwork = std::optional<std::optional<QByteArray>>(std::move(picture));
    return row;
}

ino_t inodeOf(const QString& path)
{
    // lstat describes a link itself and not its target. A path that cannot be read gives 0.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QByteArray contentOf(const QString& path)
{
    // A file that cannot be opened looks the same as an empty one here.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDeviceCoverCache : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_fixtures;
    QByteArray m_jpeg;
    QByteArray m_png;

private slots:
    void initTestCase()
    {
        m_jpeg = writeCoverPicture(m_fixtures.filePath(QStringLiteral("cover.jpg")), QStringLiteral("red"));
        m_png = writeCoverPicture(m_fixtures.filePath(QStringLiteral("cover.png")), QStringLiteral("blue"));
        QVERIFY(!m_jpeg.isEmpty() && !m_png.isEmpty());
    }

    void writtenOnceIntoAPrivateFolder()
    {
        ScannerRig rig;
        // Neither of the two folder levels exists yet, so the cache has to make both.
        const QString folder = rig.path(QStringLiteral("cache/device_covers"));
        DeviceCoverCache covers(rig.db, folder);
        const QString music = QStringLiteral("/music/آهنگ.mp3");
        await(rig.db->upsertDeviceTrack(rowWithPicture(music, m_jpeg)));

        const QString file = await(covers.coverFor(music));
        // The name is the SHA-1 of the path's UTF-8 bytes, 40 hex digits, so the Persian letters
        // never reach the file name and one path always gives one name.
        QCOMPARE(file, folder + QStringLiteral("/cv_art_")
                           + QString::fromLatin1(QCryptographicHash::hash(music.toUtf8(), QCryptographicHash::Sha1).toHex())
                           + QStringLiteral(".img"));
        QCOMPARE(contentOf(file), m_jpeg);
        QCOMPARE(fileMode(folder), 0700);
        const ino_t written = inodeOf(file);
        // The second call must find the file and leave it: a new file moved into its place would
        // show as another inode.
        QCOMPARE(await(covers.coverFor(music)), file);
        QCOMPARE(inodeOf(file), written);
        // One file in all also means that no temporary file is left beside the cover.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    }

    void nothingToShow_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<std::optional<QByteArray>>("picture");
        QTest::newRow("no row") << false << std::optional<QByteArray>();
        QTest::newRow("no picture") << true << std::optional<QByteArray>();
        // A picture that is present but has no bytes counts as none, and must not leave an empty
        // cover file.
        QTest::newRow("empty picture") << true << std::optional<QByteArray>(QByteArray());
    }

    void nothingToShow()
    {
        QFETCH(bool, hasRow);
        QFETCH(std::optional<QByteArray>, picture);
        ScannerRig rig;
        const QString folder = rig.path(QStringLiteral("covers"));
        DeviceCoverCache covers(rig.db, folder);
        if (hasRow)
            await(rig.db->upsertDeviceTrack(rowWithPicture(QStringLiteral("/m/a.mp3"), picture)));
        QCOMPARE(await(covers.coverFor(QStringLiteral("/m/a.mp3"))), QString());
        // The folder may or may not have been made by then; what counts is that no file is in it.
        QVERIFY(!QFileInfo::exists(folder) || QDir(folder).isEmpty());
    }

    void failuresGiveNothing()
    {
        QTemporaryDir dir;
        // A folder where the database file should be: every statement fails.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("db.sqlite")));
        DeviceCoverCache covers(std::make_shared<DownloadDb>(Clock::system(), dir.filePath(QStringLiteral("db.sqlite"))),
                                dir.filePath(QStringLiteral("covers")));
        QCOMPARE(await(covers.coverFor(QStringLiteral("/m/a.mp3"))), QString());

        // A plain file where the covers folder should be.
        ScannerRig rig;
        writeFileAt(rig.path(QStringLiteral("blocked")));
        // The row has a good picture, so the empty answer below can only come from the blocked
        // folder.
        await(rig.db->upsertDeviceTrack(rowWithPicture(QStringLiteral("/m/a.mp3"), m_jpeg)));
        // The temporary cache lives until the end of the full expression, and so until await has
        // returned.
        QCOMPARE(await(DeviceCoverCache(rig.db, rig.path(QStringLiteral("blocked"))).coverFor(QStringLiteral("/m/a.mp3"))),
                 QString());
    }

    // A link planted under the cover's name is replaced by the cover; its target stays as it was.
    void plantedLinkIsReplaced()
    {
        ScannerRig rig;
        const QString folder = rig.path(QStringLiteral("covers"));
        DeviceCoverCache covers(rig.db, folder);
        await(rig.db->upsertDeviceTrack(rowWithPicture(QStringLiteral("/m/a.mp3"), m_jpeg)));
        // The link is planted before the first coverFor(), so the test has to make the folder
        // itself.
        QVERIFY(QDir().mkpath(folder));
        const QString victim = rig.path(QStringLiteral("victim"));
        // The same size as the picture, so only the link itself can tell it apart.
        writeFileAt(victim, QByteArray(m_jpeg.size(), 'v'));
        const QString name = covers.fileFor(QStringLiteral("/m/a.mp3"));
        QVERIFY(QFile::link(victim, name));

        QCOMPARE(await(covers.coverFor(QStringLiteral("/m/a.mp3"))), name);
        QCOMPARE(contentOf(victim), QByteArray(m_jpeg.size(), 'v'));
        // Checked apart from the content, since reading through a link that was still there would
        // show the target's bytes.
        QVERIFY(!QFileInfo(name).isSymLink());
        QCOMPARE(contentOf(name), m_jpeg);
    }

    void wrongSizeIsRewritten_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("shorter") << QByteArray("cut") << true;
        QTest::newRow("empty") << QByteArray() << true;
        // Only the size is compared: other bytes of the right length are kept as they are.
        QTest::newRow("same size") << QByteArray("same size as the picture") << false;
    }

    void wrongSizeIsRewritten()
    {
        QFETCH(QByteArray, existing);
        QFETCH(bool, rewritten);
        ScannerRig rig;
        DeviceCoverCache covers(rig.db, rig.path(QStringLiteral("covers")));
        // For the row of equal size the picture is 24 bytes of 'p', as long as the existing text
        // but different from it, so the content shows which one was kept.
        const QByteArray picture = existing == "same size as the picture" ? QByteArray(existing.size(), 'p') : m_png;
        await(rig.db->upsertDeviceTrack(rowWithPicture(QStringLiteral("/m/a.mp3"), picture)));
        // Written before the cache is asked, so coverFor() meets a file already in the cover's
        // place.
        writeFileAt(covers.fileFor(QStringLiteral("/m/a.mp3")), existing);
        const QString file = await(covers.coverFor(QStringLiteral("/m/a.mp3")));
        QCOMPARE(contentOf(file), rewritten ? picture : existing);
    }

    // The files show as pictures, JPEG or PNG, and the client lets its views read them.
    void shown_data()
    {
        QTest::addColumn<bool>("png");
        QTest::newRow("jpeg") << false;
        QTest::newRow("png") << true;
    }

    void shown()
    {
        QFETCH(bool, png);
        ScannerRig rig;
        // Uses the default folder, which the rig does not remove. Each row therefore has a music
        // path of its own and cannot meet the other's cover.
        DeviceCoverCache covers(rig.db);
        QVERIFY(covers.defaultFolder().startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
        const QString music = png ? QStringLiteral("/m/png.flac") : QStringLiteral("/m/jpeg.mp3");
        await(rig.db->upsertDeviceTrack(rowWithPicture(music, png ? m_png : m_jpeg)));
        const QString file = await(covers.coverFor(music));
        QVERIFY(file.endsWith(QStringLiteral(".img")));
        // The ending .img names no picture format, so QImage has to tell JPEG from PNG by the
        // content.
        const QImage image(file);
        QCOMPARE(image.size(), QSize(32, 32));
        const QRgb centre = image.pixel(16, 16);
        // The limits leave room for JPEG's loss of colour, where pure red does not come back
        // exactly.
        QVERIFY(png ? qBlue(centre) > 200 && qRed(centre) < 50 : qRed(centre) > 200 && qBlue(centre) < 50);
        // The expected address is built from the canonical path, so links in the cache folder's
        // path are resolved before comparing.
        QCOMPARE(ClientFiles::instance().fileUrl(file), QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath()));
    }
};

LIRAFON_TEST_MAIN(TestDeviceCoverCache)
#include "tst_device_cover_cache.moc"
