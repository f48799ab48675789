// The device-music holders over a real database file: the filter of the index by the search text
// and the grouping of rows, as tables; the progress and picture holders; the scanner's disposal.
#include "qml_engine.h"
#include "scanner_rig.h"
#include "tagged_audio.h"
#include "test_environment.h"

#include "core/state/provider_container.h"
#include "services/device_music/device_music_holders.h"
#include "services/device_music/device_music_texts.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Fills a real database through the rig and reads the rows back through providers, because init()
// builds a container for each test whose preferences and database are the rig's own. Grouping
// works on rows held in memory and needs neither. Database reads are polled until the written rows
// show up; a changed search text has to take effect at once. The picture tests go one step further
// and load stored bytes through a QML image.
DeviceTrackRow rowOf(const QString& title, const QString& artist = {}, const QString& album = {})
{
    DeviceTrackRow row;
    row.path = QStringLiteral("/music/") + title;
    row.title = title;
    row.artist = artist;
    row.album = album;
    return row;
}

// Keeps the order of the rows, so the comparisons built on it check order as well as contents.
QStringList titlesOf(const QList<DeviceTrackRow>& rows)
{
    QStringList titles;
    for (const DeviceTrackRow& row : rows)
        titles.append(row.title);
    return titles;
}

} // namespace

class TestDeviceMusicHolders : public QObject {
    Q_OBJECT

private:
    // Declared before the container, which members' reverse destruction then takes down first, as
    // cleanup() does.
    std::unique_ptr<ScannerRig> m_rig;
    std::unique_ptr<ProviderContainer> m_container;

private slots:
    void init()
    {
        // The rig comes first because the overrides take its preferences and database. Qt Test
        // calls init() for every data row, so no search text or held value passes from one row to
        // the next.
        m_rig = std::make_unique<ScannerRig>();
        m_container = std::make_unique<ProviderContainer>(std::vector<Override>{
            prefsProvider.overrideWithValue(m_rig->preferences), downloadDbProvider.overrideWithValue(m_rig->db)});
    }

    void cleanup()
    {
        m_container.reset();
        m_rig.reset();
    }

    void grouping_data()
    {
        QTest::addColumn<QStringList>("artists");
        QTest::addColumn<QStringList>("groups");   // "name: titles of its rows"
        const QString unknown = QString::fromUtf8(device_music_texts::kUnknownGroup);
        QTest::newRow("none") << QStringList() << QStringList();
        // Titles are the artists' indices. The empty and the blank artist, rows 0 and 1, share the
        // group of the unknown name instead of making one each.
        QTest::newRow("blank artists") << QStringList{"", "  ", "Sami"} << QStringList{unknown + ": 0 1", "Sami: 2"};
        // Names are compared and shown trimmed: "Sami " in row 0 and "Sami" in row 2 meet in one
        // group.
        QTest::newRow("surrounding blanks") << QStringList{"Sami ", "Ali", "Sami"} << QStringList{"Sami: 0 2", "Ali: 1"};
        // Groups are not sorted: the Persian letter stays first because row 0 brings it, although
        // "A" has the lower code point.
        QTest::newRow("order of first meeting") << QStringList{"ب", "A", "ب", "A"} << QStringList{"ب: 0 2", "A: 1 3"};
    }

    void grouping()
    {
        QFETCH(QStringList, artists);
        QFETCH(QStringList, groups);
        QList<DeviceTrackRow> rows;
        for (qsizetype i = 0; i < artists.size(); ++i)
            rows.append(rowOf(QString::number(i), artists[i]));
        QStringList found;
        for (const auto& [name, members] : groupDeviceTracks(rows, [](const DeviceTrackRow& row) { return row.artist; }))
            found.append(name + QStringLiteral(": ") + titlesOf(members).join(u' '));
        QCOMPARE(found, groups);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("titles");
        const QStringList all{"Abba Song", "Quiet", "شب"};
        QTest::newRow("empty") << "" << all;
        QTest::newRow("blanks") << "   " << all;
        QTest::newRow("upper case finds lower") << "AB" << QStringList{"Abba Song"};
        // The text is trimmed before it is matched, ignores case and is looked for in the artist
        // too: " sami " finds the row by "Sami".
        QTest::newRow("artist, around blanks") << " sami " << QStringList{"شب"};
        // "Quiet" is found by its album, "Black Album".
        QTest::newRow("album") << "black" << QStringList{"Quiet"};
        QTest::newRow("persian") << "شب" << QStringList{"شب"};
        QTest::newRow("nothing") << "zzz" << QStringList();
    }

    void filter()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, titles);
        QList<DeviceTracksCompanion> rows;
        for (const DeviceTrackRow& row : {rowOf(QStringLiteral("Abba Song"), QStringLiteral("x")),
                                          rowOf(QStringLiteral("Quiet"), {}, QStringLiteral("Black Album")),
                                          rowOf(QStringLiteral("شب"), QStringLiteral("Sami"))}) {
            DeviceTracksCompanion written;
            written.path = row.path;
            written.title = row.title;
            written.artist = row.artist;
            written.album = row.album;
            rows.append(written);
        }
        await(m_rig->db->upsertDeviceTracks(rows));
        // All three rows must have arrived before the search is set. Otherwise the list could
        // still be empty, and the "nothing" case would pass without filtering.
        QTRY_COMPARE(m_container->read(filteredDeviceTracksProvider).size(), 3);
        m_container->read(deviceSearchProvider.notifier())->set(search);
        QCOMPARE(titlesOf(m_container->read(filteredDeviceTracksProvider)), titles);
    }

    void progressAndPicture()
    {
        // Before a scanner exists there is no value at all, which differs from the idle value
        // expected after the scan.
        QVERIFY(!m_container->read(scanProgressProvider).hasValue());
        const QString folder = m_rig->path(QStringLiteral("music"));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/a.mp3"));
        // The file stays empty: a music name is enough for a row, so no audio has to be made here.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const std::shared_ptr<DeviceScanner> scanner = m_container->read(deviceScannerProvider);
        await(scanner->addFolder(folder));
        await(scanner->scan());
        QCOMPARE(m_container->read(scanProgressProvider).value(), ScanProgress());
        QTRY_COMPARE(m_container->read(filteredDeviceTracksProvider).size(), 1);

        DeviceTracksCompanion pictured;
        // No such file exists on disk; the picture has to come from the row alone, and its bytes
        // need not be an image.
        pictured.path = QStringLiteral("/m/p.mp3");
        // The optionals are nested so that a field left unset can be told from one set to no
        // picture.
        pictured.artwork = std::optional<std::optional<QByteArray>>(QByteArray("picture"));
        await(m_rig->db->upsertDeviceTrack(pictured));
        // Kept while something shows it.
        const auto artwork = deviceArtworkProvider(QStringLiteral("/m/p.mp3"));
        const ProviderSubscription shown = m_container->observe(artwork, [] {});
        QTRY_COMPARE(m_container->read(artwork).hasValue(), true);
        QCOMPARE(m_container->read(artwork).value(), std::optional(QByteArray("picture")));
    }

    // A view shows a file's stored picture through the image provider, decoded at the size it
    // asked for (a width alone keeps the picture's proportions); a file without one shows
    // nothing, without a warning.
    void artworkImage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sourceSize");
        QTest::addColumn<QSize>("shown");
        // The picture is scaled to cover the box, not to fit inside it: 64x32 halves to 32x16, so
        // the height fills 16 and the width runs over.
        QTest::newRow("picture in a box") << "/music/شب و باران.mp3" << "sourceSize: Qt.size(16, 16)" << QSize(32, 16);
        // 20 of 64 is the factor, so 32 becomes 10 high.
        QTest::newRow("picture by its width") << "/music/شب و باران.mp3" << "sourceSize.width: 20" << QSize(20, 10);
        QTest::newRow("picture by its height") << "/music/شب و باران.mp3" << "sourceSize.height: 8" << QSize(16, 8);
        QTest::newRow("no picture") << "/music/bare.mp3" << "sourceSize.width: 20" << QSize(0, 0);
        // A missing row behaves like the row without a picture above: the image still becomes
        // ready, with no size.
        QTest::newRow("no row") << "/music/none.mp3" << "sourceSize: Qt.size(16, 16)" << QSize(0, 0);
    }

    void artworkImage()
    {
        QFETCH(QString, path);
        QFETCH(QString, sourceSize);
        QFETCH(QSize, shown);
        // Twice as wide as high, so that a square or swapped result cannot pass for the right one.
        QImage wide(64, 32, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(wide.save(&buffer, "png"));
        DeviceTracksCompanion pictured;
        // The blanks and Persian letters make the path differ from its encoded form, so it matches
        // the row only if the provider decodes it.
        pictured.path = QStringLiteral("/music/شب و باران.mp3");
        pictured.artwork = std::optional<std::optional<QByteArray>>(png);
        DeviceTracksCompanion bare;
        bare.path = QStringLiteral("/music/bare.mp3");
        await(m_rig->db->upsertDeviceTracks({pictured, bare}));

        // Declared before the image, so the image is destroyed while its engine still exists.
        QmlHarness qml(*m_container);
        // Only the size expression is pasted into the source. The path goes in as a property, so
        // QML does the encoding and no quoting is needed.
        const std::unique_ptr<QObject> image = qml.create(
            QStringLiteral("import QtQuick\nImage { property string path; asynchronous: true; %1; "
                           "source: \"image://deviceartwork/\" + encodeURIComponent(path) }")
                .arg(sourceSize)
                .toUtf8(),
            {{QStringLiteral("path"), path}});
        QVERIFY(image);
        QTRY_COMPARE(image->property("status").toInt(), 1 /* Ready */);
        QCOMPARE(QSize(image->property("implicitWidth").toInt(), image->property("implicitHeight").toInt()), shown);
    }
};

LIRAFON_TEST_MAIN(TestDeviceMusicHolders)
#include "tst_device_music_holders.moc"
