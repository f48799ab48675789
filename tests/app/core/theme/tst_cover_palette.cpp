// Cover tints from real image files and from the fake service, the cache of 60 covers, and the
// sources a cover may come from.
#include "test_environment.h"

#include "await.h"
#include "fake_service_process.h"

#include "core/platform/client_files.h"
#include "core/storage/remote_file_cache.h"
#include "core/theme/cover_palette.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace lirafon;
using lirafon::test::await;

namespace {

// Hue is in degrees, 0 to 360; saturation and lightness run from 0 to 1.
struct Hsl {
    double hue, saturation, lightness;
};

Hsl hslOf(const QColor& colour)
{
    // A colour without hue, such as grey, reports a hue of -1, which would become -360 degrees
    // here. Holding it at 0 lets the grey, black and white rows expect a plain 0.
    const QColor hsl = colour.toHsl();
    return {std::max(0.0, double(hsl.hslHueF()) * 360), hsl.hslSaturationF(), hsl.lightnessF()};
}

// An image file written in the application's own data folder, which covers may be read from.
QString writeImage(const QString& name, const QImage& image, const char* format = "PNG")
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                           QStringLiteral("/covers");
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name;
    // A failed write ends the whole run. Otherwise the absent file would look like a cover that
    // was refused.
    if (!image.save(path, format))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The default size matters to the callers that paint over the image: their rectangles are worked
// out for 120 by 80 pixels.
QImage filled(const QColor& colour, QSize size = QSize(120, 80))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Waits for the asynchronous answer; an empty result means that the cover gives no tint. The
// palette is one instance for the whole run, so covers asked for in one test are still cached in
// the next, and tests need paths of their own.
std::optional<CvCoverColors> coloursOf(const QString& cover)
{
    return await(CoverPalette::instance().of(cover));
}

} // namespace

class CoverPaletteTest : public QObject {
    Q_OBJECT

private slots:
    void tintOfARealImage()
    {
        // A dark blue cover with a few light stripes: its average is a muted blue.
        QImage image = filled(QColor(20, 40, 160));
        QPainter painter(&image);
        // The band fills 10 of 80 rows, an eighth of the image. A plain average is then about (46,
        // 64, 170), with a hue near 231 degrees, inside the range checked below.
        painter.fillRect(0, 0, 120, 10, QColor(230, 230, 240));
        // Ended before the image is saved, so that all the drawing has reached it.
        painter.end();
        const QString path = writeImage(QStringLiteral("blue.png"), image);

        const auto colours = coloursOf(path);
        QVERIFY(colours);
        const Hsl base = hslOf(colours->base);
        const Hsl deep = hslOf(colours->deep);
        QVERIFY2(base.hue > 225 && base.hue < 240, qPrintable(QString::number(base.hue)));
        // The tint is shaped, not taken as it is: saturation is held within 0.35 to 0.75 and
        // lightness within 0.22 to 0.38. The extra 0.01 allows for rounding to whole channel
        // values.
        QVERIFY(base.saturation >= 0.35 - 0.01 && base.saturation <= 0.75 + 0.01);
        QVERIFY(base.lightness >= 0.22 - 0.01 && base.lightness <= 0.38 + 0.01);
        QCOMPARE_LE(std::abs(deep.hue - base.hue), 2.0);
        // The deep colour has 0.45 of the base's lightness: 0.38 gives 0.171 and 0.22 gives 0.099.
        // The hue may drift more than the lightness, because in so dark a colour one channel step
        // turns it noticeably.
        QCOMPARE_LE(std::abs(deep.lightness - std::clamp(base.lightness * 0.45, 0.06, 0.2)), 0.01);
        QCOMPARE(colours->base.alpha(), 255);
        QCOMPARE(colours->deep.alpha(), 255);
        QVERIFY(CoverPalette::instance().cachedCovers().contains(path));
    }

    void shaping_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("saturation");
        QTest::addColumn<double>("lightness");
        QTest::addColumn<double>("deepLightness");
        // Yellow has saturation 1 and lightness 0.5, so both come down to their upper limits, 0.75
        // and 0.38; the deep lightness is 0.38 * 0.45 = 0.171.
        QTest::newRow("yellow") << QColor(Qt::yellow) << 60.0 << 0.75 << 0.38 << 0.171;
        // Grey has no saturation of its own and is raised to 0.35, which tints it at hue 0.
        QTest::newRow("grey") << QColor(128, 128, 128) << 0.0 << 0.35 << 0.38 << 0.171;
        QTest::newRow("black") << QColor(Qt::black) << 0.0 << 0.35 << 0.22 << 0.099;
        QTest::newRow("white") << QColor(Qt::white) << 0.0 << 0.35 << 0.38 << 0.171;
        // Lightness is about 0.04 here and rises to 0.22, while the full saturation falls to 0.75.
        // The hue must survive both changes.
        QTest::newRow("very dark green") << QColor(0, 20, 0) << 120.0 << 0.75 << 0.22 << 0.099;
    }
    void shaping()
    {
        QFETCH(QColor, colour);
        QFETCH(double, hue);
        QFETCH(double, saturation);
        QFETCH(double, lightness);
        QFETCH(double, deepLightness);
        // Each row needs its own file name. The cache goes by path and does not read a known file
        // again, so a shared name would return the colours of the row before.
        const QString path = writeImage(QStringLiteral("shape-%1.png").arg(QTest::currentDataTag()), filled(colour));
        const auto colours = coloursOf(path);
        QVERIFY(colours);
        const Hsl base = hslOf(colours->base);
        const Hsl deep = hslOf(colours->deep);
        QCOMPARE_LE(std::abs(base.hue - hue), 1.0);
        QCOMPARE_LE(std::abs(base.saturation - saturation), 0.01);
        QCOMPARE_LE(std::abs(base.lightness - lightness), 0.01);
        QCOMPARE_LE(std::abs(deep.lightness - deepLightness), 0.01);
    }

    void onlyOpaqueEnoughPixelsCount()
    {
        // Red, with a green half at alpha 100 that must not tint it.
        QImage image = filled(QColor(200, 0, 0));
        QPainter painter(&image);
        // Source mode replaces the pixels together with their alpha. The default mode would blend
        // the green into the red and leave an opaque (122, 100, 0), which would count towards the
        // tint.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, 60, 80, QColor(0, 255, 0, 100));
        painter.end();
        const auto colours = coloursOf(writeImage(QStringLiteral("half.png"), image));
        QVERIFY(colours);
        // Red lies where the hue circle closes, so 359.5 is as good as 0.5. The smaller of the two
        // ways round is the real distance.
        QCOMPARE_LE(std::min(hslOf(colours->base).hue, 360 - hslOf(colours->base).hue), 1.0);
    }

    void nothingForUnusableCovers()
    {
        // Every pixel has alpha 100, so none is left to take a colour from.
        const QString transparent = writeImage(QStringLiteral("clear.png"), filled(QColor(255, 0, 0, 100)));
        const QString missing = QFileInfo(transparent).path() + QStringLiteral("/missing.png");
        const QString garbage = QFileInfo(transparent).path() + QStringLiteral("/garbage.png");
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not an image");
        file.close();

        for (const QString& cover : {QString(), transparent, missing, garbage}) {
            QVERIFY2(!coloursOf(cover), qPrintable(cover));
            // A failure must leave no entry in the cache, or the retry below would be answered
            // from it.
            QVERIFY(!CoverPalette::instance().cachedCovers().contains(cover));
        }
        // A later call tries again: the cover has become readable.
        QVERIFY(filled(Qt::blue).save(missing, "PNG"));
        QVERIFY(coloursOf(missing));
    }

    void refusedSources()
    {
        // An image outside the client's own folders, the same reached through a link inside
        // them, a network share and non-web addresses.
        QTemporaryDir elsewhere(lirafon::test::isolatedRoot() + QStringLiteral("/elsewhere-XXXXXX"));
        const QString outside = elsewhere.filePath(QStringLiteral("outside.png"));
        QVERIFY(filled(Qt::red).save(outside, "PNG"));
        // The anchor image is written only to have the covers folder and its path; the link is
        // placed beside it.
        const QString link = QFileInfo(writeImage(QStringLiteral("anchor.png"), filled(Qt::red))).path() +
                             QStringLiteral("/link.png");
        // The link's own path is in an allowed folder and its target is a readable image, so a
        // refusal can only come from where the link leads.
        QVERIFY(QFile::link(outside, link));

        // Besides the two local paths, the list has a network share in both slash styles, a file
        // address, a relative path, a name that merely starts with "http", and a web address
        // without a host.
        for (const QString& cover : {outside, link, QStringLiteral("//server/share/cover.png"),
                                     QStringLiteral("\\\\server\\share\\cover.png"), QUrl::fromLocalFile(outside).toString(),
                                     QStringLiteral("covers/relative.png"), QStringLiteral("httpcovers/x.png"),
                                     QStringLiteral("http:///no-host.png")})
            QVERIFY2(!coloursOf(cover), qPrintable(cover));

        // A folder the client writes to (a download folder) can be allowed.
        ClientFiles::instance().allowFolder(elsewhere.path());
        // Comes after the loop, which needs the folder still refused. It also shows that the
        // earlier refusal of this path was not remembered.
        QVERIFY(coloursOf(outside));
    }

    void remoteCoverThroughTheDiskCache()
    {
        QTemporaryDir fixtures;
        QVERIFY(QDir(fixtures.path()).mkpath(QStringLiteral("media/covers")));
        QVERIFY(filled(QColor(180, 30, 90)).save(fixtures.filePath(QStringLiteral("media/covers/a.png")), "PNG"));
        // Held by pointer so that the service can be stopped halfway through the test.
        auto service = std::make_unique<lirafon::test::FakeServiceProcess>(fixtures.path());
        const QString cover = service->siteUrl() + QStringLiteral("/media/covers/a.png");
        const QString missingCover = service->siteUrl() + QStringLiteral("/media/covers/none.png");

        const auto colours = coloursOf(cover);
        QVERIFY(colours);
        // The colour (180, 30, 90) has a hue of 336 degrees, and shaping changes saturation and
        // lightness only.
        QVERIFY(hslOf(colours->base).hue > 300);
        QVERIFY(!coloursOf(missingCover));

        // With the service gone the file still comes from the disk cache.
        service.reset();
        // The file cache is asked directly, because the palette would answer from its own memory
        // and prove nothing about the disk.
        const QByteArray cached = await(RemoteFileCache::instance().bytes(QUrl(cover)));
        // PNG loses nothing, so the exact colour can be expected.
        QVERIFY(QImage::fromData(cached).pixelColor(0, 0) == QColor(180, 30, 90));
    }

    void cacheKeepsTheSixtyNewest()
    {
        // One cover more than the cache holds. With 61 covers the red channel goes up to 60 * 4 =
        // 240, still a valid value.
        QStringList covers;
        for (int i = 0; i < CoverPalette::kCapacity + 1; ++i)
            covers.append(writeImage(QStringLiteral("many-%1.png").arg(i), filled(QColor(i * 4, 80, 120), QSize(8, 8))));
        // The last cover is left out for now. These requests fill the cache and push out whatever
        // earlier tests had left in it.
        for (int i = 0; i < CoverPalette::kCapacity; ++i)
            QVERIFY(coloursOf(covers[i]));
        QCOMPARE(CoverPalette::instance().cachedCovers().size(), CoverPalette::kCapacity);
        // The list runs from the oldest entry to the newest, in the order of the requests.
        QCOMPARE(CoverPalette::instance().cachedCovers().mid(0, CoverPalette::kCapacity), covers.mid(0, CoverPalette::kCapacity));

        // Asking again reads no file and does not make the entry newer.
        const auto first = coloursOf(covers[0]);
        // With the file gone, the next answer can only come from memory.
        QVERIFY(QFile::remove(covers[0]));
        QCOMPARE(coloursOf(covers[0]), first);
        QCOMPARE(CoverPalette::instance().cachedCovers().first(), covers[0]);

        QVERIFY(coloursOf(covers[CoverPalette::kCapacity]));
        // The new cover pushes out the first one although that was asked for last. If use renewed
        // an entry, the second cover would have gone instead.
        QCOMPARE(CoverPalette::instance().cachedCovers(), covers.mid(1));
        // The first cover is out of the cache and its file is deleted, so nothing can answer for
        // it.
        QVERIFY(!coloursOf(covers[0]));
    }
};

LIRAFON_TEST_MAIN(CoverPaletteTest)
#include "tst_cover_palette.moc"
