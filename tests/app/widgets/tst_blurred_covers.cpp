// Blurred covers: the blur itself on generated pictures (edges soften, the mean colour stays, a
// flat picture stays flat), a cover of the fake service made once for its address and sigma
// however many ask, a missing or refused address that gives nothing without a fault, and the
// engine's provider serving the view through the helper's address.
#include "qml_window.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "core/storage/remote_file_cache.h"
#include "widgets/blurred_covers.h"
#include "widgets/gaussian_blur.h"

#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Left half black, right half white.
QImage halves(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = 0; y < height; ++y) {
        for (int x = width / 2; x < width; ++x)
            picture.setPixel(x, y, qRgb(255, 255, 255));
    }
    return picture;
}

double meanBrightness(const QImage& picture)
{
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            sum += qGray(picture.pixel(x, y));
    }
    return sum / (picture.width() * picture.height());
}

// How sharply the picture changes between neighbours, summed over it.
double sharpness(const QImage& picture)
{
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 1; x < picture.width(); ++x)
            sum += std::abs(qGray(picture.pixel(x, y)) - qGray(picture.pixel(x - 1, y)));
    }
    return sum / (picture.width() * picture.height());
}

} // namespace

class TestBlurredCovers : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;

    BlurredCovers::Key cover(const QString& name, int sigma)
    {
        return {QUrl(m_service->siteUrl() + QStringLiteral("/media/art/") + name), sigma};
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }

    void theEdgeSoftensAndTheMeanStays()
    {
        const QImage sharp = halves(64, 16);
        const QImage blurred = gaussianBlurred(sharp, 4);
        QCOMPARE(blurred.size(), sharp.size());
        QCOMPARE(blurred.format(), QImage::Format_ARGB32_Premultiplied);
        // At the edge the two halves meet half way; far from it they keep their colours.
        QVERIFY(qAbs(qGray(blurred.pixel(31, 8)) + qGray(blurred.pixel(32, 8)) - 255) <= 2);
        QVERIFY(qGray(blurred.pixel(28, 8)) > 20);
        QVERIFY(qGray(blurred.pixel(35, 8)) < 235);
        QCOMPARE(qGray(blurred.pixel(2, 8)), 0);
        QCOMPARE(qGray(blurred.pixel(61, 8)), 255);
        QVERIFY(qAbs(meanBrightness(blurred) - meanBrightness(sharp)) < 1);
        QCOMPARE(qAlpha(blurred.pixel(0, 0)), 255);
        // Rows stay alike: a vertical edge blurs only across.
        QCOMPARE(blurred.pixel(30, 0), blurred.pixel(30, 15));
    }

    void aFlatPictureStaysFlat()
    {
        QImage flat(40, 30, QImage::Format_ARGB32);
        flat.fill(qRgba(200, 40, 90, 255));
        const QImage blurred = gaussianBlurred(flat, 12);
        for (const QPoint at : {QPoint(0, 0), QPoint(39, 29), QPoint(20, 15)})
            QCOMPARE(blurred.pixel(at), qRgba(200, 40, 90, 255));
    }

    void aSmallSigmaLeavesThePicture()
    {
        const QImage sharp = halves(16, 4);
        QCOMPARE(gaussianBlurred(sharp, 0.3), sharp.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void aCoverIsBlurredAtItsWorkingSize()
    {
        const QImage blurred = await(BlurredCovers::picture(cover(QStringLiteral("post-1001.png"), 38)));
        QCOMPARE(blurred.size(), QSize(BlurredCovers::kWorkingSide, BlurredCovers::kWorkingSide));
        const QImage original = QImage::fromData(await(RemoteFileCache::instance().bytes(cover(QStringLiteral("post-1001.png"), 38).address)))
                                    .scaled(blurred.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(sharpness(blurred) < sharpness(original) * 0.75, "the cover is not blurred");
        QVERIFY(qAbs(meanBrightness(blurred) - meanBrightness(original)) < 4);
        // A wide banner keeps its proportions.
        const QImage banner = await(BlurredCovers::picture(cover(QStringLiteral("banner-1-wide.png"), 48)));
        QCOMPARE(banner.size(), QSize(320, 128));
    }

    void eachKeyIsMadeOnce()
    {
        // Two callers at once share one making; a later caller gets the kept picture.
        QCoro::Task<QImage> first = BlurredCovers::picture(cover(QStringLiteral("post-1002.png"), 38));
        QCoro::Task<QImage> second = BlurredCovers::picture(cover(QStringLiteral("post-1002.png"), 38));
        const QImage a = await(std::move(first));
        const QImage b = await(std::move(second));
        const QImage c = await(BlurredCovers::picture(cover(QStringLiteral("post-1002.png"), 38)));
        QVERIFY(!a.isNull());
        QCOMPARE(b.cacheKey(), a.cacheKey());
        QCOMPARE(c.cacheKey(), a.cacheKey());
        // Another sigma is another picture.
        const QImage other = await(BlurredCovers::picture(cover(QStringLiteral("post-1002.png"), 48)));
        QVERIFY(other.cacheKey() != a.cacheKey());
        QVERIFY(other != a);
    }

    void aMissingCoverGivesNothingAndIsTriedAgain()
    {
        const auto missing = cover(QStringLiteral("no-such-picture.txt"), 38);
        QVERIFY(await(BlurredCovers::picture(missing)).isNull());
        QVERIFY(await(BlurredCovers::picture(missing)).isNull());
    }

    void theHelperNamesOnlyWebCovers_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("sigma");
        QTest::addColumn<bool>("named");
        QTest::newRow("https") << "https://lirafon.ir/covers/cover.png?size=2&x=%2F" << 38 << true;
        QTest::newRow("empty") << "" << 38 << false;
        QTest::newRow("a local file") << "/home/sara/cover.png" << 38 << false;
        QTest::newRow("a file URL") << "file:///etc/passwd" << 38 << false;
        QTest::newRow("no sigma") << "https://lirafon.ir/a.png" << 0 << false;
    }
    void theHelperNamesOnlyWebCovers()
    {
        QFETCH(QString, address);
        QFETCH(int, sigma);
        QFETCH(bool, named);
        const QUrl source = BlurredCovers::source(address, sigma);
        QCOMPARE(!source.isEmpty(), named);
        if (!named)
            return;
        QCOMPARE(source.scheme(), QStringLiteral("image"));
        QCOMPARE(source.host(), QString::fromLatin1(BlurredCovers::kProviderId));
        // What the engine hands the provider: the address after the provider's name.
        const auto key = BlurredCovers::parseId(source.toString().mid(QStringLiteral("image://blurred/").size()));
        QVERIFY(key);
        QCOMPARE(key->sigma, sigma);
        QCOMPARE(key->address, QUrl(address));
    }

    void theViewDrawsTheProvidersPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");   // 0: nothing drawn
        QTest::newRow("a cover") << "post-1003.png" << BlurredCovers::kWorkingSide;
        QTest::newRow("a missing cover") << "missing.txt" << 0;
    }
    void theViewDrawsTheProvidersPicture()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QmlWindow window;
        // Any QML warning (a picture the engine could not get among them) fails the test.
        QVERIFY(window.show(R"(
import QtQuick
import Lirafon.Widgets
Item {
    property string cover
    Image { objectName: "blurred"; anchors.fill: parent; source: BlurredCovers.source(parent.cover, 38); fillMode: Image.PreserveAspectCrop }
})", QSize(400, 300)));
        window.root()->setProperty("cover", cover(name, 38).address.toString());
        QQuickItem* image = window.find(QStringLiteral("blurred"));
        QTRY_COMPARE(image->property("status").toInt(), 1);
        QCOMPARE(image->property("sourceSize").toSize().width(), width);
    }
};

LIRAFON_TEST_MAIN(TestBlurredCovers)
#include "tst_blurred_covers.moc"
