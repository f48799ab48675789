// The names of downloads: file names stable for a track and its address and safe on any file
// system, and the names shown while they download.
#include "test_environment.h"

#include "services/download/download_naming.h"
#include "services/download/download_placement.h"

#include <QCryptographicHash>
#include <QStandardPaths>

using namespace lirafon;

class TestDownloadNaming : public QObject {
    Q_OBJECT

private slots:
    void fileNames_data()
    {
        QTest::addColumn<qint64>("postId");
        QTest::addColumn<qint64>("trackIndex");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("singer");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("title and singer") << 12ll << 0ll << "/files/a.flac" << "Song" << "Band" << "Song - Band-e4d217.flac";
        QTest::newRow("query ignored, case folded") << 12ll << 0ll << "/files/a.FLAC?x=1" << "Song" << "Band"
                                                    << "Song - Band-bc9443.flac";
        QTest::newRow("another extension") << 12ll << 0ll << "https://x/a.aac" << "Song" << "" << "Song-%.mp3";
        QTest::newRow("no extension") << 12ll << 0ll << "https://x/a" << "Song" << "" << "Song-%.mp3";
        QTest::newRow("m4a") << 12ll << 0ll << "https://x/a.M4A#frag" << "Song" << "" << "Song-%.m4a";
        QTest::newRow("reserved characters") << 3ll << 1ll << "https://x/a.mp3" << "a/b:c?" << "" << "a b c-%.mp3";
        QTest::newRow("only dots") << 3ll << 1ll << "https://x/a.ogg" << "..." << "" << "*.ogg";
        QTest::newRow("trailing dot and spaces, blank singer") << 3ll << 1ll << "https://x/a.wav" << "Title.  " << "   "
                                                               << "Title-%.wav";
        QTest::newRow("persian with zero-width non-joiner") << 1001ll << 0ll << "https://x/a.mp3"
                                                           << "می‌خوانم" << "مهسا" << "می‌خوانم - مهسا-%.mp3";
        QTest::newRow("tabs and line breaks") << 3ll << 1ll << "https://x/a.mp3" << "a\tb\n\nc" << "" << "a b c-%.mp3";
    }

    // "%" stands for the first six digits of the track's digest, "*" for all forty.
    void fileNames()
    {
        QFETCH(qint64, postId);
        QFETCH(qint64, trackIndex);
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QString, singer);
        QFETCH(QString, fileName);
        const QString keyed = QStringLiteral("%1:%2:%3").arg(postId).arg(trackIndex).arg(url);
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(keyed.toUtf8(), QCryptographicHash::Sha1).toHex());
        QString expected = fileName;
        expected.replace(u'%', digest.left(6)).replace(u'*', digest);
        QCOMPARE(download_naming::fileName(postId, trackIndex, url, title, singer), expected);
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("safe");
        const QString hundred = QString(100, u'x');
        QTest::newRow("100 characters") << hundred << QString(80, u'x');
        QTest::newRow("cut before a space") << QString(79, u'x') + QStringLiteral(" yy") << QString(79, u'x');
        // An emoji takes two UTF-16 units; cut between them, its first half goes.
        QTest::newRow("emoji at the cut") << QString(79, u'x') + QStringLiteral("😀tail") << QString(79, u'x');
        QTest::newRow("emoji before the cut") << QString(78, u'x') + QStringLiteral("😀tail") << QString(78, u'x') + QStringLiteral("😀");
        QTest::newRow("trailing dots go before the cut") << QString(79, u'x') + QStringLiteral("..") << QString(79, u'x');
        QTest::newRow("a dot left by the cut stays") << QString(79, u'x') + QStringLiteral(".yyyy") << QString(79, u'x') + u'.';
        QTest::newRow("control characters") << QStringLiteral("a\u0001b\u001fc") << "a b c";
        QTest::newRow("every reserved one") << "<a>b:c\"d/e\\f|g?h*i" << "a b c d e f g h i";
        QTest::newRow("non-breaking space collapses") << QStringLiteral("a\u00a0\u00a0b") << "a b";
        QTest::newRow("folder name") << "My/Mix:1" << "My Mix 1";
        QTest::newRow("empty") << "" << "";
    }

    void safeNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, safe);
        QCOMPARE(download_naming::safeFileName(text), safe);
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("singer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("both") << "Song" << "Band" << "Song — Band";
        QTest::newRow("trimmed") << "  Song " << " Band  " << "Song — Band";
        QTest::newRow("no singer") << "Song" << "  " << "Song";
        QTest::newRow("no title") << " " << "Band" << "آهنگ";
    }

    void displayNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, singer);
        QFETCH(QString, shown);
        QCOMPARE(download_naming::displayName(title, singer), shown);
    }

    void placementFolders_data()
    {
        QTest::addColumn<QString>("desktopDir");
        QTest::addColumn<QString>("folderName");   // "-" for none
        QTest::addColumn<QString>("folder");       // "~" stands for the Downloads folder
        QTest::newRow("no custom folder, no download folder") << "" << "-" << "~/Lirafon";
        QTest::newRow("no custom folder, a download folder") << "" << "My/Mix:1" << "~/Lirafon/My Mix 1";
        QTest::newRow("a blank download folder") << "" << "   " << "~/Lirafon";
        QTest::newRow("custom folder") << "/music/d" << "-" << "/music/d";
        QTest::newRow("custom folder, a download folder") << " /music/d " << "سفر" << "/music/d/سفر";
    }

    void placementFolders()
    {
        QFETCH(QString, desktopDir);
        QFETCH(QString, folderName);
        QFETCH(QString, folder);
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QVERIFY(!downloads.isEmpty());
        folder.replace(u'~', downloads);
        const std::optional<QString> named = folderName == u"-" ? std::nullopt : std::optional(folderName);
        QCOMPARE(download_placement::targetFolder(desktopDir, named), std::optional(folder));
        QCOMPARE(download_placement::targetPath(QStringLiteral("/work/x/a b.mp3"), desktopDir, named),
                 std::optional(folder + QStringLiteral("/a b.mp3")));
    }
};

LIRAFON_TEST_MAIN(TestDownloadNaming)
#include "tst_download_naming.moc"
