// The names of downloads: file names stable for a track and its address and safe on any file
// system, and the names shown while they download.
#include "test_environment.h"

#include "services/download/download_naming.h"
#include "services/download/download_placement.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace lirafon;

// Tables of input and expected name for file names, shown names and target folders. Nothing is
// downloaded; only placingANameOfInvalidText() touches the disk, in a temporary folder of its own.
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
        // The digits are spelled out here and in the next row, so the digest is also fixed
        // independently of the calculation in fileNames(). A change to how it is made would rename
        // files for the same track and address.
        QTest::newRow("title and singer") << 12ll << 0ll << "/files/a.flac" << "Song" << "Band" << "Song - Band-e4d217.flac";
        // The query and the capitals are ignored only in finding the extension. The digest takes
        // the address as given, so its digits differ from those of the row above.
        QTest::newRow("query ignored, case folded") << 12ll << 0ll << "/files/a.FLAC?x=1" << "Song" << "Band"
                                                    << "Song - Band-bc9443.flac";
        // An extension that is not kept, like a missing one, becomes .mp3.
        QTest::newRow("another extension") << 12ll << 0ll << "https://x/a.aac" << "Song" << "" << "Song-%.mp3";
        QTest::newRow("no extension") << 12ll << 0ll << "https://x/a" << "Song" << "" << "Song-%.mp3";
        QTest::newRow("m4a") << 12ll << 0ll << "https://x/a.M4A#frag" << "Song" << "" << "Song-%.m4a";
        QTest::newRow("reserved characters") << 3ll << 1ll << "https://x/a.mp3" << "a/b:c?" << "" << "a b c-%.mp3";
        // Nothing usable is left of the title, so the whole digest becomes the name.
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
        // The order is harmless: the digest is hexadecimal, so the digits put in first cannot
        // contain a "*".
        expected.replace(u'%', digest.left(6)).replace(u'*', digest);
        QCOMPARE(download_naming::fileName(postId, trackIndex, url, title, singer), expected);
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("safe");
        const QString hundred = QString(100, u'x');
        // Names are cut at 80 UTF-16 units.
        QTest::newRow("100 characters") << hundred << QString(80, u'x');
        // The first 80 units end in the space, which is trimmed after the cut and leaves 79.
        QTest::newRow("cut before a space") << QString(79, u'x') + QStringLiteral(" yy") << QString(79, u'x');
        // An emoji takes two UTF-16 units; cut between them, its first half goes.
        QTest::newRow("emoji at the cut") << QString(79, u'x') + QStringLiteral("😀tail") << QString(79, u'x');
        // 78 letters and the emoji's two units make exactly 80, so it stays whole.
        QTest::newRow("emoji before the cut") << QString(78, u'x') + QStringLiteral("😀tail") << QString(78, u'x') + QStringLiteral("😀");
        QTest::newRow("trailing dots go before the cut") << QString(79, u'x') + QStringLiteral("..") << QString(79, u'x');
        // The dot is the 80th unit and ends the name only once the rest is cut, so trailing dots
        // have to be trimmed after the cut as well.
        QTest::newRow("a dot left by the cut goes") << QString(79, u'x') + QStringLiteral(".yyyy") << QString(79, u'x');
        QTest::newRow("a space and dot left by the cut go") << QString(78, u'x') + QStringLiteral(" .yyyy") << QString(78, u'x');
        QTest::newRow("control characters") << QStringLiteral("a\u0001b\u001fc") << "a b c";
        // Nine reserved characters, each turned into a space. The one in front then goes as a
        // leading blank.
        QTest::newRow("every reserved one") << "<a>b:c\"d/e\\f|g?h*i" << "a b c d e f g h i";
        QTest::newRow("non-breaking space collapses") << QStringLiteral("a\u00a0\u00a0b") << "a b";
        QTest::newRow("folder name") << "My/Mix:1" << "My Mix 1";
        QTest::newRow("empty") << "" << "";
        // Three-byte letters: 67 make 201 bytes, the most that leaves room for the digest, the
        // extension and the client's working names.
        QTest::newRow("80 CJK characters, cut by bytes") << QString(80, u'漢') << QString(67, u'漢');
        // The letters take 201 bytes, 202 with the dot and 205 with the letter after it.
        QTest::newRow("a dot left by the byte cut goes") << QString(67, u'漢') + QStringLiteral(".漢漢") << QString(67, u'漢');
        // A consonant with its vowel sign is one character of two units and six bytes: never split.
        QTest::newRow("Devanagari keeps its vowel signs") << QStringLiteral("कि").repeated(40) << QStringLiteral("कि").repeated(33);
        QTest::newRow("lone high surrogate") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") << "a\uFFFDb";
        QTest::newRow("lone low surrogate first") << QString(QChar(0xDC00)) + QStringLiteral("b") << "\uFFFDb";
        QTest::newRow("high surrogate last") << QStringLiteral("ab") + QChar(0xDBFF) << "ab\uFFFD";
        // Both halves are present but in the wrong order, so they form no pair and each is
        // replaced on its own.
        QTest::newRow("pair reversed") << QStringLiteral("a") + QChar(0xDE00) + QChar(0xD83D) << "a\uFFFD\uFFFD";
        QTest::newRow("right-to-left override") << QStringLiteral("\u202Egnp.exe") << "gnp.exe";
        // These are removed, not turned into spaces, so the letters close up.
        QTest::newRow("every direction control")
            << QStringLiteral("a\u202Ab\u202Bc\u202Cd\u202De\u2066f\u2067g\u2068h\u2069i\u200Ej\u200Fk") << "abcdefghijk";
        // Also invisible, but part of correct Persian spelling, so it must not go with the
        // direction controls.
        QTest::newRow("zero-width non-joiner stays") << QStringLiteral("می\u200Cخوانم") << QStringLiteral("می\u200Cخوانم");
        QTest::newRow("leading dot") << ".hidden" << "hidden";
        QTest::newRow("leading dots and spaces") << " . ..x.y" << "x.y";
        QTest::newRow("device name") << "CON" << "CON_";
        QTest::newRow("device name in lower case") << "nul" << "nul_";
        // Windows takes the name for a device even with an extension, so the underscore goes
        // before the dot.
        QTest::newRow("device name with an extension") << "com1.mp3" << "com1_.mp3";
        // The blank before the dot does not hide the device name; the underscore is put after that
        // blank.
        QTest::newRow("device name before spaces") << "AUX .x" << "AUX _.x";
        QTest::newRow("printer port 9") << "LPT9" << "LPT9_";
        QTest::newRow("superscript port") << QStringLiteral("COM\u00B9") << QStringLiteral("COM\u00B9_");
        QTest::newRow("longer than a device name") << "CONSOLE" << "CONSOLE";
        QTest::newRow("device name after a dot") << "a.CON" << "a.CON";
        // The leading dots have to go before the name is checked, or the device name they uncover
        // would slip through.
        QTest::newRow("device name left by the leading dots") << "..PRN" << "PRN_";
        // The underscore counts towards the limit: "CON_." takes five units and leaves 75 of the
        // 80 for the rest.
        QTest::newRow("device name at the cut") << QStringLiteral("CON.") + QString(90, u'x') << QStringLiteral("CON_.") + QString(75, u'x');
    }

    void safeNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, safe);
        QCOMPARE(download_naming::safeFileName(text), safe);
    }

    // Whatever the title, the name and every working name the client makes of it fit one file
    // name of common file systems, hold valid text, show as written and neither hide the file nor
    // name a device.
    void fileNamesFitEveryFileSystem_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("singer");
        QTest::newRow("80 CJK characters") << QString(80, u'漢') << QString(80, u'歌');
        QTest::newRow("80 Devanagari characters") << QStringLiteral("नमस्ते").repeated(14) << QStringLiteral("गायक");
        QTest::newRow("emoji") << QStringLiteral("😀").repeated(80) << QString();
        // The single letter in front shifts the pairs by one: with 39 emoji it makes 79 units, so
        // a cut at 80 falls inside the next emoji.
        QTest::newRow("four-byte letters cut at the limit") << QStringLiteral("x") + QStringLiteral("😀").repeated(60) << QString();
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QString(79, u'ش') << QStringLiteral("x");
        QTest::newRow("override and dot") << QStringLiteral(".\u202Eevil") << QString();
        QTest::newRow("device name") << "con" << QString();
    }

    void fileNamesFitEveryFileSystem()
    {
        QFETCH(QString, title);
        QFETCH(QString, singer);
        const QString name = download_naming::fileName(7, 2, QStringLiteral("https://x/a.flac"), title, singer);
        const QByteArray bytes = name.toUtf8();
        // The client lengthens the name while it works, so the name alone is not enough: room for
        // the longest addition has to be left as well.
        QVERIFY2(bytes.size() + download_naming::kMaxWorkingBytes <= download_naming::kMaxFileNameBytes, bytes.constData());
        // Half a surrogate pair cannot be written in UTF-8, so a name holding one would come back
        // different.
        QCOMPARE(QString::fromUtf8(bytes), name);
        QVERIFY(!name.startsWith(u'.'));
        QVERIFY(!name.contains(QChar(0x202E)));
        // The digest follows the title after a hyphen. The title "con" therefore has to be changed
        // before the two are joined.
        QVERIFY(!name.startsWith(QStringLiteral("con-"), Qt::CaseInsensitive));
        QVERIFY(name.endsWith(QStringLiteral(".flac")));
    }

    // A file whose name holds half a surrogate pair still moves, or stays, without an exception.
    void placingANameOfInvalidText()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("a") + QChar(0xD800) + QStringLiteral(".mp3"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("bytes");
        file.close();
        // The target folder does not exist yet; the move has to create it.
        const std::optional<QString> placed = download_placement::moveToPublic(path, folder.filePath(QStringLiteral("public")), std::nullopt);
        QVERIFY(placed);
        // Only the folder is compared, not the name, which the file system may hold in another
        // form.
        QCOMPARE(QFileInfo(*placed).absolutePath(), folder.filePath(QStringLiteral("public")));
        QVERIFY(QFileInfo(*placed).isFile());
        QVERIFY(!QFileInfo(path).exists());
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("singer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("both") << "Song" << "Band" << "Song — Band";
        QTest::newRow("trimmed") << "  Song " << " Band  " << "Song — Band";
        QTest::newRow("no singer") << "Song" << "  " << "Song";
        // Without a title the general word stands alone, and the singer is left out.
        QTest::newRow("no title") << " " << "Band" << "آهنگ";
        // A half pair counts as text: the singer becomes a replacement mark and is still shown.
        QTest::newRow("lone surrogates replaced") << QStringLiteral("So") + QChar(0xD800) << QString(QChar(0xDC00))
                                                  << QStringLiteral("So\uFFFD — \uFFFD");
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
        // The folder's name is cleaned like a file's, so its slash opens no further level.
        QTest::newRow("no custom folder, a download folder") << "" << "My/Mix:1" << "~/Lirafon/My Mix 1";
        QTest::newRow("a blank download folder") << "" << "   " << "~/Lirafon";
        // A custom folder is used directly, with no Lirafon folder added inside it.
        QTest::newRow("custom folder") << "/music/d" << "-" << "/music/d";
        QTest::newRow("custom folder, a download folder") << " /music/d " << "سفر" << "/music/d/سفر";
    }

    void placementFolders()
    {
        QFETCH(QString, desktopDir);
        QFETCH(QString, folderName);
        QFETCH(QString, folder);
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        // With no Downloads folder "~/Lirafon" would turn into "/Lirafon", and the comparisons
        // below would mean nothing.
        QVERIFY(!downloads.isEmpty());
        folder.replace(u'~', downloads);
        // "-" becomes no name at all, while the blank name is passed on as given, so both ways of
        // having no folder are tried.
        const std::optional<QString> named = folderName == u"-" ? std::nullopt : std::optional(folderName);
        QCOMPARE(download_placement::targetFolder(desktopDir, named), std::optional(folder));
        // Only the last part of the working path is carried over: "/work/x/a b.mp3" becomes "a
        // b.mp3" in the target folder.
        QCOMPARE(download_placement::targetPath(QStringLiteral("/work/x/a b.mp3"), desktopDir, named),
                 std::optional(folder + QStringLiteral("/a b.mp3")));
    }
};

LIRAFON_TEST_MAIN(TestDownloadNaming)
#include "tst_download_naming.moc"
