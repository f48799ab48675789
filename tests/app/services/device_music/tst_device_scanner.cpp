// The device-music scanner over real files, a real database file and real preferences: which files
// a scan takes in, what it reads from each format, what an incremental scan leaves alone, what a
// cancel or a failing write keeps, the progress it reports and the folders it scans; covers kept
// within bounds, scans off Qt's global pool, and names that are not UTF-8.
#include "scanner_rig.h"
#include "tagged_audio.h"
#include "test_environment.h"

#include "core/platform/client_files.h"
#include "core/platform/path_text.h"
#include "core/storage/download_db/download_db.h"
#include "core/storage/sqlite_connection.h"

#include <QBuffer>
#include <QImage>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

#include <cstdio>

#include <taglib/mpegfile.h>

using namespace lirafon;
using namespace lirafon::test;

// Most slots build their own rig, lay files below it, choose the scan folders, scan, and compare
// the rows with what the files should give. The collection slots share one tree scanned in
// initTestCase(). Modification times are set by hand, so no result hangs on the speed of the
// machine. Progress is recorded by a signal spy, writes are noticed by the wakes of the track
// list, and a failing write is brought about by a trigger in the database file.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// The base of the modification times, in whole seconds since the epoch; tests add fractions or
// seconds to it.
constexpr qint64 kSecond = 1'700'000'000;

// A row written straight into the database, usually with no file behind it, so a complete scan
// sees a file that has vanished.
DeviceTracksCompanion storedRow(const QString& path, const QString& title = QStringLiteral("stored"))
{
    DeviceTracksCompanion row;
    row.path = path;
    row.title = title;
    // The folder is the text before the last slash: "/m/a/b.mp3" gives "/m/a".
    row.folder = path.left(path.lastIndexOf(u'/'));
    row.modifiedAt = std::optional<QDateTime>(QDateTime::fromSecsSinceEpoch(kSecond));
    return row;
}

// Garbage under music names: the scan indexes them by their names.
void writeFiles(const QString& folder, int count, const QString& stem = QStringLiteral("file"))
{
    for (int i = 0; i < count; ++i)
        writeFileAt(QStringLiteral("%1/%2-%3.mp3").arg(folder, stem).arg(i, 3, 10, QLatin1Char('0')));
}

// Gives the values in the order they were sent. Reading them out needs the type registered, which
// initTestCase() does.
QList<ScanProgress> progressOf(const QSignalSpy& spy)
{
    QList<ScanProgress> values;
    for (const QList<QVariant>& emitted : spy)
        values.append(emitted.at(0).value<ScanProgress>());
    return values;
}

// How often the device-track list is read again from now on.
struct StreamWakes {
    std::shared_ptr<ChangeStream<QList<DeviceTrackRow>>> stream;
    // The first delivery only brings the list as it is. It is counted here, so that count holds
    // the later ones alone.
    int initial = 0;
    int count = 0;
    // The listener's context. As the last member it is destroyed first, before the counters its
    // callback writes to.
    QObject context;

    explicit StreamWakes(DownloadDb& db) : stream(db.watchDeviceTracks())
    {
        stream->listen(&context, [this](const QList<DeviceTrackRow>&) { ++(initial == 0 ? initial : count); });
        // Waits for that first delivery, or it could arrive during the test and be taken for a
        // wake.
        QTRY_COMPARE(initial, 1);
    }
};

// An MP3 whose ID3v2 picture is the bytes given, whatever they are.
void writeMp3WithPicture(const QString& path, const QByteArray& picture)
{
    writeTaggedAudio(path, {QStringLiteral("t"), {}, {}, {}});
    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    // Not deleted here: addFrame() below hands the frame to the tag, which owns it from then on.
    auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
    frame->setMimeType("image/jpeg");
    frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    frame->setPicture(TagLib::ByteVector(picture.constData(), unsigned(picture.size())));
    file.ID3v2Tag(true)->addFrame(frame);
    if (!file.save())
        throw std::runtime_error("TagLib could not add the picture");
}

// A picture of noise, which no encoder can make small.
QByteArray noisePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same picture, and so nearly the same size, on every run.
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The colour comes from the upper 24 bits, as the low bits of such a generator repeat
            // after short periods. The top byte is set to full opacity.
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", 95);
    return bytes;
}

} // namespace

class TestDeviceScanner : public QObject {
    Q_OBJECT

private:
    // Scanned once in initTestCase() and only read afterwards, so the collection cases do not
    // depend on their order.
    std::unique_ptr<ScannerRig> m_collected;
    QHash<QString, DeviceTrackRow> m_collectedRows;
    QTemporaryDir m_fixtures;
    // Embedded into the audio files and read again for the comparison, so a cover has to come back
    // byte for byte.
    QString m_jpeg;
    QString m_png;

private slots:
    void initTestCase()
    {
        // Needed before a signal spy can record progress values.
        qRegisterMetaType<ScanProgress>();
        m_jpeg = m_fixtures.filePath(QStringLiteral("cover.jpg"));
        m_png = m_fixtures.filePath(QStringLiteral("cover.png"));
        writeCoverPicture(m_jpeg, QStringLiteral("red"));
        writeCoverPicture(m_png, QStringLiteral("blue"));

        // A tree of every kind of entry below a scan folder whose own name is hidden.
        m_collected = std::make_unique<ScannerRig>();
        const QString root = m_collected->path(QStringLiteral(".root"));
        // None of these is made as real audio: whether a file is taken is decided by its name and
        // place.
        for (const char* file : {"SONG.MP3", "notes.txt", "clip.mp4", "my.music/track", ".cache/a.mp3", "Android/a.mp3",
                                 "node_modules/a.mp3", "android/a.mp3", "deep/er/still.flac", "a\\b.mp3", ".hidden.ogg"})
            writeFileAt(root + u'/' + QLatin1String(file));
        const QString outside = m_collected->path(QStringLiteral("outside"));
        writeFileAt(outside + QStringLiteral("/x.mp3"));
        // The target lies outside the scan folder, so its file could only come in through one of
        // the two links.
        QVERIFY(QFile::link(outside, root + QStringLiteral("/linked")));
        QVERIFY(QFile::link(outside + QStringLiteral("/x.mp3"), root + QStringLiteral("/link.mp3")));
        m_collected->scanOnly({root});
        m_collected->scan();
        m_collectedRows = m_collected->rows();
    }

    void collection_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("collected");
        QTest::newRow("upper-case extension") << "SONG.MP3" << true;
        QTest::newRow("text") << "notes.txt" << false;
        QTest::newRow("video") << "clip.mp4" << false;
        // The file has no extension. Taking the text after the last dot of the whole path would
        // give "music/track" instead of nothing.
        QTest::newRow("dot in the folder only") << "my.music/track" << false;
        QTest::newRow("hidden folder") << ".cache/a.mp3" << false;
        QTest::newRow("Android") << "Android/a.mp3" << false;
        QTest::newRow("node_modules") << "node_modules/a.mp3" << false;
        // The skipped name is matched by case: "Android" is left out, "android" is searched.
        QTest::newRow("android") << "android/a.mp3" << true;
        QTest::newRow("two levels down") << "deep/er/still.flac" << true;
        QTest::newRow("backslash in the name") << "a\\b.mp3" << true;
        // A leading dot shuts out a folder, but not a file.
        QTest::newRow("hidden file") << ".hidden.ogg" << true;
        QTest::newRow("linked folder") << "linked/x.mp3" << false;
        QTest::newRow("linked file") << "link.mp3" << false;
    }

    void collection()
    {
        QFETCH(QString, file);
        QFETCH(bool, collected);
        const QString path = m_collected->path(QStringLiteral(".root/") + file);
        QCOMPARE(m_collectedRows.contains(path), collected);
        if (collected)
            QCOMPARE(m_collectedRows[path].folder, path.left(path.lastIndexOf(u'/')));
    }

    void collectionKeepsBackslashNames()
    {
        const DeviceTrackRow row = m_collectedRows.value(m_collected->path(QStringLiteral(".root/a\\b.mp3")));
        QCOMPARE(row.title, QStringLiteral("a\\b"));
        QCOMPARE(row.folder, m_collected->path(QStringLiteral(".root")));
        // The five cases marked as collected. The count also catches a linked file indexed under
        // its target's path, which the lookups by name would miss.
        QCOMPARE(m_collectedRows.size(), 5);
    }

    void index_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("picture");   // "jpeg", "png" or ""
        QTest::addColumn<QStringList>("tags");   // title, artist, album, album artist; "-" leaves one out
        QTest::addColumn<QStringList>("expected"); // title, artist, album
        QTest::addColumn<qint64>("durationMs");
        // Four tags are written and three read: "Band" must not show while there is an artist.
        const QStringList full{"صدای باران", "Sami", "Album", "Band"};
        const QStringList read{"صدای باران", "Sami", "Album"};
        QTest::newRow("mp3") << "song.mp3" << "jpeg" << full << read << qint64(1000);
        QTest::newRow("flac") << "song.flac" << "png" << full << read << qint64(1000);
        QTest::newRow("m4a") << "song.m4a" << "jpeg" << full << read << qint64(1000);
        QTest::newRow("wav") << "song.wav" << "jpeg" << full << read << qint64(1000);
        QTest::newRow("ogg") << "song.ogg" << "jpeg" << full << read << qint64(1000);
        QTest::newRow("opus") << "song.opus" << "jpeg" << full << read << qint64(1000);
        QTest::newRow("wma") << "song.wma" << "jpeg" << full << read << qint64(1000);
        // A blank title counts as none and gives way to the file name without its extension; the
        // artist loses its surrounding blanks.
        QTest::newRow("blank title") << "Named Song.mp3" << "" << QStringList{"   ", " Sami ", "-", "-"}
                                     << QStringList{"Named Song", "Sami", ""} << qint64(1000);
        // Without an artist, the album artist takes its place.
        QTest::newRow("album artist only") << "song.flac" << "" << QStringList{"t", "-", "a", "Band"}
                                           << QStringList{"t", "Band", "a"} << qint64(1000);
        // Nothing is left of the name before the extension, so the title stays empty, yet the file
        // is indexed and its length read.
        QTest::newRow("only an extension") << ".mp3" << "" << QStringList{"-", "-", "-", "-"} << QStringList{"", "", ""}
                                           << qint64(1000);
        // An empty tag list asks for a file of filler bytes: it still gets a row, named after the
        // file, with a duration of 0.
        QTest::newRow("garbage") << "broken.mp3" << "" << QStringList() << QStringList{"broken", "", ""} << qint64(0);
    }

    void index()
    {
        QFETCH(QString, file);
        QFETCH(QString, picture);
        QFETCH(QStringList, tags);
        QFETCH(QStringList, expected);
        QFETCH(qint64, durationMs);
        ScannerRig rig;
        const QString folder = rig.path(QStringLiteral("music"));
        const QString path = folder + u'/' + file;
        QDir().mkpath(folder);
        const QString pictureFile = picture == u"jpeg" ? m_jpeg : picture == u"png" ? m_png : QString();
        if (tags.isEmpty()) {
            writeFileAt(path, QByteArray(4096, '\x5a'));
        } else {
            const auto tag = [&tags](int at) { return tags[at] == u"-" ? QString() : tags[at]; };
            writeTaggedAudio(path, {tag(0), tag(1), tag(2), tag(3)}, pictureFile);
        }
        // Set after the tags, as writing them changes the time. The 700 ms must be gone from the
        // stored time, which is compared with the whole second below.
        setModified(path, kSecond, 700'000'000);
        rig.scanOnly({folder});
        rig.scan();

        const QHash<QString, DeviceTrackRow> rows = rig.rows();
        QCOMPARE(rows.size(), 1);
        const DeviceTrackRow row = rows.value(path);
        QCOMPARE(row.title, expected[0]);
        QCOMPARE(row.artist, expected[1]);
        QCOMPARE(row.album, expected[2]);
        QCOMPARE(row.durationMs, durationMs);
        QCOMPARE(row.folder, folder);
        QCOMPARE(row.sizeBytes, QFileInfo(path).size());
        QCOMPARE(row.isVideo, false);
        QCOMPARE(row.modifiedAt, std::optional(QDateTime::fromSecsSinceEpoch(kSecond)));
        // Stays empty when no picture was embedded, which is also what the row must hold then.
        std::optional<QByteArray> cover;
        if (!pictureFile.isEmpty()) {
            QFile bytes(pictureFile);
            QVERIFY(bytes.open(QIODevice::ReadOnly));
            cover = bytes.readAll();
        }
        QCOMPARE(row.artwork, cover);
    }

    // Files changed within the second they were indexed in are not read again: stored times are
    // whole seconds. A later time is read again, an earlier one not; a full scan reads everything.
    void incremental()
    {
        ScannerRig rig;
        const QString folder = rig.path(QStringLiteral("music"));
        QDir().mkpath(folder);
        const QString later = folder + QStringLiteral("/later.mp3");
        const QString earlier = folder + QStringLiteral("/earlier.mp3");
        writeTaggedAudio(later, {QStringLiteral("one"), {}, {}, {}});
        writeTaggedAudio(earlier, {QStringLiteral("one"), {}, {}, {}});
        // The file's time lies 0.7 s after the one that gets stored. Comparing them without
        // cutting the fraction would read the file again at each scan.
        setModified(later, kSecond, 700'000'000);
        setModified(earlier, kSecond, 700'000'000);
        rig.scanOnly({folder});
        rig.scan();
        const QDateTime firstIndexed = rig.rows().value(later).indexedAt;

        // The tags change but the time does not, so a title that stays "one" shows that the file
        // was not read.
        retagKeepingTime(later, QStringLiteral("two"));
        retagKeepingTime(earlier, QStringLiteral("two"));
        {
            StreamWakes wakes(*rig.db);
            rig.scan();
            // Leaves time for a late wake, since a count of 0 taken at once would prove little. No
            // wake means no row was written.
            QTest::qWait(200);
            QCOMPARE(wakes.count, 0);
        }
        QCOMPARE(rig.rows().value(later).title, QStringLiteral("one"));

        setModified(later, kSecond + 1);
        // The time differs from the stored one but is older, and only a newer one makes an
        // incremental scan read the file.
        setModified(earlier, kSecond - 5);
        rig.scan();
        QCOMPARE(rig.rows().value(later).title, QStringLiteral("two"));
        QCOMPARE(rig.rows().value(later).modifiedAt, std::optional(QDateTime::fromSecsSinceEpoch(kSecond + 1)));
        // The row is written anew but keeps the moment it was first indexed.
        QCOMPARE(rig.rows().value(later).indexedAt, firstIndexed);
        QCOMPARE(rig.rows().value(earlier).title, QStringLiteral("one"));

        // The full scan reads the file in spite of its older time, and stores that time.
        rig.scan(true);
        QCOMPARE(rig.rows().value(earlier).title, QStringLiteral("two"));
        QCOMPARE(rig.rows().value(earlier).modifiedAt, std::optional(QDateTime::fromSecsSinceEpoch(kSecond - 5)));
    }

    // A cancel while searching writes and removes nothing; one while indexing keeps the files taken
    // up before it and removes nothing; the next complete scan removes the rows of vanished files.
    void cancel()
    {
        ScannerRig rig;
        const QString first = rig.path(QStringLiteral("first"));
        const QString second = rig.path(QStringLiteral("second"));
        writeFiles(first, 5);
        writeFiles(second, 25);
        const QString vanished = first + QStringLiteral("/gone.mp3");
        // No file belongs to this row. Whether it is still there tells if a scan reached the
        // removal at its end.
        await(rig.db->upsertDeviceTrack(storedRow(vanished)));
        // The order matters: the first cancel relies on the five files of the first folder being
        // found before the second is searched.
        rig.scanOnly({first, second});

        QSignalSpy spy(rig.scanner.get(), &DeviceScanner::progress);
        // Cancels from within the progress signal, so at an exact step and not after some time.
        // The connection is returned so that each condition can be taken off before the next scan.
        auto cancelAt = [&rig](std::function<bool(const ScanProgress&)> when) {
            return connect(rig.scanner.get(), &DeviceScanner::progress, rig.scanner.get(),
                           [&rig, when](const ScanProgress& value) {
                               if (when(value))
                                   rig.scanner->cancel();
                           });
        };

        // The second folder's search starts with the first one's files found.
        QMetaObject::Connection searching = cancelAt([](const ScanProgress& value) { return value.total == 5 && value.done == 0; });
        rig.scan();
        disconnect(searching);
        // Not one of the five files already found was written, and the vanished one keeps its row.
        QCOMPARE(rig.rows().keys(), QList<QString>{vanished});
        QCOMPARE(rig.scanner->currentProgress(), ScanProgress());

        // 30 files are found in all. The cancel comes at the 20th, and those 20 are still written:
        // with the vanished row that makes 21.
        QMetaObject::Connection indexing = cancelAt([](const ScanProgress& value) { return value.done == 20; });
        rig.scan();
        disconnect(indexing);
        QHash<QString, DeviceTrackRow> rows = rig.rows();
        QCOMPARE(rows.size(), 21);
        QVERIFY(rows.contains(vanished));
        QCOMPARE(progressOf(spy).last(), ScanProgress());

        // The cancel flag of the last scan does not stop the next one.
        rig.scan();
        rows = rig.rows();
        // All 30 files have rows, and the vanished one has lost its own.
        QCOMPARE(rows.size(), 30);
        QVERIFY(!rows.contains(vanished));
    }

    void scanDuringScanIsIgnored()
    {
        ScannerRig rig;
        const QString folder = rig.path(QStringLiteral("music"));
        writeFiles(folder, 40);
        rig.scanOnly({folder});
        QSignalSpy spy(rig.scanner.get(), &DeviceScanner::progress);
        // Not awaited yet: the scan runs up to its first suspension and is already under way when
        // the call returns.
        QCoro::Task<> first = rig.scanner->scan();
        QVERIFY(rig.scanner->currentProgress().scanning);
        // Returns while the first scan is still going. It asks for a full scan, and even that is
        // not queued.
        await(rig.scanner->scan(true));
        QVERIFY(rig.scanner->currentProgress().scanning);
        await(std::move(first), 120000);
        const QList<ScanProgress> values = progressOf(spy);
        QCOMPARE(values.count(ScanProgress{true, 0, 0}), 2);   // the start, and the search of the folder
        // A second scan that really ran would add an idle value of its own, and two more at its
        // start.
        QCOMPARE(values.count(ScanProgress()), 1);
        QCOMPARE(rig.rows().size(), 40);
    }

    // A write that fails ends the scan idle and reaches the caller; what was written before stays,
    // and nothing is removed.
    void failedWrite()
    {
        ScannerRig rig;
        const QString first = rig.path(QStringLiteral("first"));
        const QString last = rig.path(QStringLiteral("last"));
        // Two files more than the first batch holds. They share the second batch with the file
        // that is refused, so the failure has to undo them too.
        writeFiles(first, DeviceScanner::kFirstBatchSize + 2);
        writeFileAt(last + QStringLiteral("/boom.mp3"));
        const QString vanished = first + QStringLiteral("/gone.mp3");
        await(rig.db->upsertDeviceTrack(storedRow(vanished)));
        {
            // The trigger is stored in the database file, so it also holds for the rig's own
            // connection, which does the writing.
            SqliteConnection::open(rig.databaseFile())
                ->execute("CREATE TRIGGER refuse BEFORE INSERT ON device_tracks WHEN NEW.title = 'boom' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        rig.scanOnly({first, last});
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(rig.scanner->scan(), 120000));
        QCOMPARE(rig.scanner->currentProgress(), ScanProgress());
        const QHash<QString, DeviceTrackRow> rows = rig.rows();
        // The full first batch and the vanished row. The two files written along with the refused
        // one are missing.
        QCOMPARE(rows.size(), DeviceScanner::kFirstBatchSize + 1);
        QVERIFY(rows.contains(vanished));
    }

    // Batches grow to the largest transaction for files without pictures, and shrink for large
    // covers so that a batch being read and one being written never hold more than a bounded
    // amount of pictures.
    void batchesAreBoundedByTheirPictures_data()
    {
        QTest::addColumn<qint64>("bytesPerFile");
        QTest::addColumn<int>("expected");   // -1: as many as the picture bound allows
        QTest::newRow("no pictures") << qint64(0) << DeviceScanner::kBatchSize;
        QTest::newRow("small covers") << qint64(20 * 1024) << DeviceScanner::kBatchSize;
        QTest::newRow("large covers") << qint64(300 * 1024) << -1;
        // Covers of 8 MiB end at the smallest size, and the batch never shrinks below it.
        QTest::newRow("huge covers") << qint64(8 * 1024 * 1024) << DeviceScanner::kMinBatchSize;
    }
    void batchesAreBoundedByTheirPictures()
    {
        QFETCH(qint64, bytesPerFile);
        QFETCH(int, expected);
        // The average per file is the same in the three rounds, so the next size must keep to the
        // same limits however large the last batch was.
        for (const int files : {DeviceScanner::kMinBatchSize, DeviceScanner::kFirstBatchSize, DeviceScanner::kBatchSize}) {
            const int next = DeviceScanner::nextBatchSize(bytesPerFile * files, files);
            if (expected >= 0) {
                QCOMPARE(next, expected);
            } else {
                QVERIFY(next > DeviceScanner::kMinBatchSize && next < DeviceScanner::kBatchSize);
                // At 300 KiB a file, the pictures of a whole batch must stay within the bound.
                QVERIFY(next * bytesPerFile <= DeviceScanner::kBatchPictureBytes);
            }
        }
    }

    void progressValues()
    {
        ScannerRig rig;
        const QString folder = rig.path(QStringLiteral("music"));
        writeFiles(folder, 25);
        rig.scanOnly({folder});
        QSignalSpy spy(rig.scanner.get(), &DeviceScanner::progress);
        rig.scan();
        // The start and the search of the folder both send zeros. Then come steps of ten files
        // with a shorter last one, 10, 20 and 25 of 25, and the idle value.
        const QList<ScanProgress> expected{{true, 0, 0}, {true, 0, 0}, {true, 25, 10}, {true, 25, 20}, {true, 25, 25}, {}};
        QCOMPARE(progressOf(spy), expected);

        // Nothing is sent once disposed; the value is still kept.
        rig.scanner->dispose();
        spy.clear();
        // Disposal does not stop the scanner from scanning: this runs to its end in silence.
        rig.scan();
        QCOMPARE(spy.size(), 0);
        QCOMPARE(rig.scanner->currentProgress(), ScanProgress());
    }

    // An unchanged rescan of many files gives the event loop its turns while it takes them up, so
    // the window keeps answering: never more than one slice of progress steps in a row.
    void anUnchangedRescanYieldsBetweenSlices()
    {
        ScannerRig rig;
        const QString folder = rig.path(QStringLiteral("music"));
        const int slice = DeviceScanner::kStepsPerSlice * DeviceScanner::kProgressStep;
        // Three full slices and five files more, so the last step is a short one.
        const int count = 3 * slice + 5;
        writeFiles(folder, count);
        rig.scanOnly({folder});
        // Indexes everything, so that the scan measured below has nothing to read or write.
        rig.scan();

        int turns = 0;
        QTimer ticking;
        // With an interval of 0 the timer fires whenever the event loop gets a turn, so it counts
        // those turns.
        ticking.setInterval(0);
        connect(&ticking, &QTimer::timeout, this, [&turns] { ++turns; });
        ticking.start();
        // The number of turns at each progress step. Two equal neighbours mean that the event loop
        // did not run between them.
        QList<int> turnsAtStep;
        connect(rig.scanner.get(), &DeviceScanner::progress, this, [&](const ScanProgress& value) {
            if (value.done > 0)
                turnsAtStep.append(turns);
        });
        rig.scan();
        // Rounded up, as a short last step is reported too: with steps of ten, 25 files give 34 /
        // 10 = 3.
        QCOMPARE(turnsAtStep.size(), (count + DeviceScanner::kProgressStep - 1) / DeviceScanner::kProgressStep);
        int longestRun = 1;
        // Measures the longest row of equal values: turns of 4 4 4 5 5 give a run of 3.
        for (int run = 1, i = 1; i < turnsAtStep.size(); ++i) {
            run = turnsAtStep[i] == turnsAtStep[i - 1] ? run + 1 : 1;
            longestRun = std::max(longestRun, run);
        }
        QVERIFY2(longestRun <= DeviceScanner::kStepsPerSlice, qPrintable(QString::number(longestRun)));
        QCOMPARE(rig.rows().size(), count);
    }

    void progressFraction_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("done");
        QTest::addColumn<double>("value");
        // A total of 0 must give 0 and not a division by it.
        QTest::newRow("nothing found") << 0 << 0 << 0.0;
        QTest::newRow("searching") << 7 << 0 << 0.0;
        QTest::newRow("half") << 30 << 15 << 0.5;
        // 12 of 10 would be 1.2 and is held at 1; the case below, -0.3, is held at 0.
        QTest::newRow("past the end") << 10 << 12 << 1.0;
        QTest::newRow("below zero") << 10 << -3 << 0.0;
    }

    void progressFraction()
    {
        QFETCH(int, total);
        QFETCH(int, done);
        QFETCH(double, value);
        QCOMPARE(ScanProgress({true, total, done}).value(), value);
    }

    // With no folder stored, the home folder's Music and Downloads are scanned; once one is added,
    // only the stored folders are, and the defaults' rows go. A folder is stored once, cleaned.
    void folders()
    {
        ScannerRig rig;
        // The environment's home folder is shared by the whole process, so what is written here is
        // visible to the other tests until it is removed at the end.
        const QString home = qEnvironmentVariable("HOME");
        writeFiles(home + QStringLiteral("/Music"), 2);
        writeFiles(home + QStringLiteral("/Downloads"), 1);
        QCOMPARE(DeviceScanner::defaultFolders(), (QStringList{home + QStringLiteral("/Music"), home + QStringLiteral("/Downloads")}));
        // Made after start-up: playable once a scan has indexed them.
        const QString inMusic = home + QStringLiteral("/Music/file-000.mp3");
        const QString inDownloads = home + QStringLiteral("/Downloads/file-000.mp3");
        QVERIFY(!ClientFiles::instance().isMusicFile(inMusic));
        rig.scan();
        QCOMPARE(rig.rows().size(), 3);
        // Scanning the default folders does not store them, so they keep standing in until a
        // folder is added.
        QVERIFY(rig.scanner->folders().isEmpty());
        QVERIFY(ClientFiles::instance().isMusicFile(inMusic));
        QVERIFY(ClientFiles::instance().isMusicFile(inDownloads));

        const QString chosen = rig.path(QStringLiteral("chosen"));
        writeFiles(chosen, 4);
        // The trailing slash here and the detour through ".." below both clean to the same path,
        // so one entry is stored.
        await(rig.scanner->addFolder(chosen + QStringLiteral("/")));
        await(rig.scanner->addFolder(chosen + QStringLiteral("/../chosen")));
        QCOMPARE(rig.scanner->folders(), QStringList{chosen});
        rig.scan();
        const QHash<QString, DeviceTrackRow> rows = rig.rows();
        // The three files of the default folders are still on disk. Their rows go because those
        // folders are no longer scanned.
        QCOMPARE(rows.size(), 4);
        for (const DeviceTrackRow& row : rows)
            QCOMPARE(row.folder, chosen);
        QDir(home + QStringLiteral("/Music")).removeRecursively();
        QDir(home + QStringLiteral("/Downloads")).removeRecursively();
    }

    void removeFolder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("removed");
        QTest::newRow("in the folder") << "Music/a.mp3" << true;
        QTest::newRow("below it") << "Music/sub/b.mp3" << true;
        // "Music Videos" begins with "Music", so the rows have to be matched with the slash after
        // the folder's name.
        QTest::newRow("sibling sharing its text") << "Music Videos/c.mp3" << false;
        QTest::newRow("sibling without a space") << "Music2/d.mp3" << false;
        QTest::newRow("elsewhere") << "Other/e.mp3" << false;
    }

    void removeFolder()
    {
        QFETCH(QString, file);
        QFETCH(bool, removed);
        ScannerRig rig;
        const QString music = rig.path(QStringLiteral("Music"));
        rig.scanOnly({music, rig.path(QStringLiteral("Other"))});
        const QString path = rig.path(file);
        // Only rows are needed, no files: the removal goes by the stored paths.
        await(rig.db->upsertDeviceTracks({storedRow(path), storedRow(rig.path(QStringLiteral("kept/k.mp3")))}));
        // The trailing slash is not in the stored setting, so the folder must be cleaned before it
        // is looked up.
        await(rig.scanner->removeFolder(music + QStringLiteral("/")));
        QCOMPARE(rig.scanner->folders(), QStringList{rig.path(QStringLiteral("Other"))});
        const QHash<QString, DeviceTrackRow> rows = rig.rows();
        QCOMPARE(rows.contains(path), !removed);
        // This path lies in none of the stored folders and still stays: the removal takes the rows
        // below the given folder, not everything that is no longer scanned.
        QVERIFY(rows.contains(rig.path(QStringLiteral("kept/k.mp3"))));
    }

    // A batch is written whole or not at all, and wakes the list once.
    void batchWrite()
    {
        ScannerRig rig;
        QList<DeviceTracksCompanion> batch;
        for (int i = 0; i < 5; ++i)
            batch.append(storedRow(rig.path(QStringLiteral("m/%1.mp3").arg(i)), QString::number(i)));
        {
            StreamWakes wakes(*rig.db);
            await(rig.db->upsertDeviceTracks(batch));
            QTRY_COMPARE(wakes.count, 1);
            // The poll above succeeds at the first wake, even if one were to follow for each of
            // the five rows. The pause lets such extra wakes arrive.
            QTest::qWait(200);
            QCOMPARE(wakes.count, 1);
        }
        QCOMPARE(rig.rows().size(), 5);

        SqliteConnection::open(rig.databaseFile())
            ->execute("CREATE TRIGGER refuse BEFORE INSERT ON device_tracks WHEN NEW.title = 'boom' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        batch.clear();
        batch.append(storedRow(rig.path(QStringLiteral("n/1.mp3"))));
        batch.append(storedRow(rig.path(QStringLiteral("m/0.mp3")), QStringLiteral("changed")));
        // The refused row comes last, so the new row and the changed one before it are already
        // applied and have to be rolled back.
        batch.append(storedRow(rig.path(QStringLiteral("n/2.mp3")), QStringLiteral("boom")));
        QVERIFY_THROWS_EXCEPTION(SqliteError, await(rig.db->upsertDeviceTracks(batch)));
        const QHash<QString, DeviceTrackRow> rows = rig.rows();
        QCOMPARE(rows.size(), 5);
        // The change to "changed" was undone together with the insert.
        QCOMPARE(rows.value(rig.path(QStringLiteral("m/0.mp3"))).title, QStringLiteral("0"));
    }

    // A row keeps a cover no larger than the client draws: an oversized picture is scaled down, one
    // of many megabytes is left out without being decoded, a small one is kept as it is.
    void oversizedCoversAreBounded()
    {
        ScannerRig rig;
        const QString folder = rig.path(QStringLiteral("music"));
        QDir().mkpath(folder);
        const QByteArray large = noisePicture(1600, 1200);
        // Makes sure the picture is truly large. If it had packed well, the comparison of sizes
        // below would mean little.
        QVERIFY(large.size() > 300 * 1024);
        writeMp3WithPicture(folder + QStringLiteral("/large.mp3"), large);
        QByteArray huge = large;
        // Decoders stop at the end marker of a JPEG, so the picture would still decode with this
        // tail. That it is left out shows the size alone decides.
        huge.append(QByteArray(9 * 1024 * 1024, '\x5a'));
        writeMp3WithPicture(folder + QStringLiteral("/huge.mp3"), huge);
        QFile small(m_jpeg);
        QVERIFY(small.open(QIODevice::ReadOnly));
        const QByteArray smallBytes = small.readAll();
        writeMp3WithPicture(folder + QStringLiteral("/small.mp3"), smallBytes);
        rig.scanOnly({folder});
        rig.scan();

        const QHash<QString, DeviceTrackRow> rows = rig.rows();
        QCOMPARE(rows.size(), 3);
        const std::optional<QByteArray> scaled = await(rig.db->deviceArtwork(folder + QStringLiteral("/large.mp3")));
        QVERIFY(scaled);
        QVERIFY(scaled->size() < large.size());
        // The longer side is brought to 1024, a factor of 0.64, which makes 768 of 1200.
        QCOMPARE(QImage::fromData(*scaled).size(), QSize(1024, 768));
        QCOMPARE(await(rig.db->deviceArtwork(folder + QStringLiteral("/huge.mp3"))), std::optional<QByteArray>());
        // Only the cover is dropped; the tags of the file are read as usual.
        QCOMPARE(rows.value(folder + QStringLiteral("/huge.mp3")).title, QStringLiteral("t"));
        // The same bytes, so a small cover is not encoded again.
        QCOMPARE(await(rig.db->deviceArtwork(folder + QStringLiteral("/small.mp3"))), std::optional(smallBytes));
    }

    // The drawing of the window waits on Qt's global pool: a scan never does, so it ends while
    // every thread of that pool is taken.
    void aScanNeedsNoThreadOfTheGlobalPool()
    {
        ScannerRig rig;
        const QString folder = rig.path(QStringLiteral("music"));
        writeFiles(folder + QStringLiteral("/a"), 20);
        writeFiles(folder + QStringLiteral("/b"), 20);
        rig.scanOnly({folder});
        QThreadPool* global = QThreadPool::globalInstance();
        QSemaphore release;
        const int threads = global->maxThreadCount();
        // Each task holds one thread until the semaphore is released.
        for (int i = 0; i < threads; ++i)
            global->start([&release] { release.acquire(); });
        // Until every thread is held, the scan could still borrow a free one and the test would
        // prove nothing.
        QTRY_COMPARE(global->activeThreadCount(), threads);
        rig.scan();
        // Comes before the comparison below, which returns on failure and would leave the threads
        // stuck. The wait that follows is needed because the tasks refer to the local semaphore.
        release.release(threads);
        global->waitForDone();
        QCOMPARE(rig.rows().size(), 40);
    }

    // A file whose name is not UTF-8 is indexed under its name as it shows, and its row leads
    // back to it byte for byte: its tags are read and it may be played.
    void aNameThatIsNotUtf8()
    {
        ScannerRig rig;
        const QString folder = rig.path(QStringLiteral("music"));
        QDir().mkpath(folder);
        const QString made = folder + QStringLiteral("/made.mp3");
        // No title is written, so the row has to take its title from the odd name.
        writeTaggedAudio(made, {{}, QStringLiteral("Sami"), {}, {}});
        // 0xe9 followed by "t" breaks off a sequence, and 0xff never occurs in UTF-8, so three
        // bytes of the name cannot be decoded.
        const QByteArray odd = QFile::encodeName(folder) + "/\xe9t\xe9 \xff.mp3";
        QCOMPARE(::rename(QFile::encodeName(made).constData(), odd.constData()), 0);
        writeFileAt(folder + QStringLiteral("/plain.mp3"));
        rig.scanOnly({folder});
        rig.scan();

        const QHash<QString, DeviceTrackRow> rows = rig.rows();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows.contains(folder + QStringLiteral("/plain.mp3")));
        const DeviceTrackRow row = rows.value(pathText(odd));
        QCOMPARE(pathBytes(row.path), odd);
        // Each of the three bytes shows as one replacement character. The title is for display and
        // does not lead back to the file; the path does.
        QCOMPARE(row.title, QStringLiteral("\uFFFDt\uFFFD \uFFFD"));
        // The artist stands only inside the file, so the file was opened under its true bytes.
        QCOMPARE(row.artist, QStringLiteral("Sami"));
        QCOMPARE(row.folder, folder);
        QVERIFY(ClientFiles::instance().isMusicFile(row.path));

        // Unchanged, it is not read again.
        StreamWakes wakes(*rig.db);
        rig.scan();
        QTest::qWait(200);
        QCOMPARE(wakes.count, 0);
    }

    void pathTextLeadsBackToTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("/m/\xd8\xa8\xd8\xa7\xd8\xb1\xd8\xa7\xd9\x86.mp3") << QStringLiteral("/m/باران.mp3");
        QTest::newRow("Latin-1") << QByteArray("/m/\xe9t\xe9.mp3") << QStringLiteral("/m/\uFFFDt\uFFFD.mp3");
        // 0xe9 would open a sequence of three bytes, but "t" and "." follow, so each one stands
        // alone.
        QTest::newRow("cut sequence") << QByteArray("/m/\xd8.mp3") << QStringLiteral("/m/\uFFFD.mp3");
        // Accepted as a sequence these two bytes would read as "/", and the name would turn into
        // another path. They are kept one by one instead.
        QTest::newRow("overlong slash") << QByteArray("/m/\xc0\xaf") << QStringLiteral("/m/\uFFFD\uFFFD");
        // The three bytes stand for U+D800, half of a surrogate pair, which UTF-8 does not allow.
        QTest::newRow("encoded surrogate") << QByteArray("/m/\xed\xa0\x80") << QStringLiteral("/m/\uFFFD\uFFFD\uFFFD");
        // Valid UTF-8 for U+10FF80, yet its four bytes are kept singly. Passed through as it is,
        // the character could be mistaken for a kept byte on the way back.
        QTest::newRow("a keeping character itself") << QByteArray("/m/\xf4\x8f\xbe\x80") << QStringLiteral("/m/\uFFFD\uFFFD\uFFFD\uFFFD");
        // A valid sequence of four bytes becomes a surrogate pair in the QString and is left as it
        // is.
        QTest::newRow("emoji") << QByteArray("/m/\xf0\x9f\x8e\xb5") << QStringLiteral("/m/\U0001F3B5");
    }

    void pathTextLeadsBackToTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // The way back must give the exact bytes for valid and invalid names alike, as files are
        // opened by them.
        QCOMPARE(pathBytes(pathText(bytes)), bytes);
        QCOMPARE(shownPathText(pathText(bytes)), shown);
        // What it is stored as survives the database's UTF-8.
        QCOMPARE(QString::fromUtf8(pathText(bytes).toUtf8()), pathText(bytes));
    }

    // The temporary rig lives until the whole expression ends, so it outlasts the awaited task.
    void permission() { QCOMPARE(await(ScannerRig().scanner->ensurePermission()), ScanPermission::notNeeded); }
};

LIRAFON_TEST_MAIN(TestDeviceScanner)
#include "tst_device_scanner.moc"
