// The screenshot tool's picture of the client: drawn, not blank, and its Persian text set in the
// bundled font rather than whatever the system has.
#include "fake_service_process.h"
#include "screenshooter.h"
#include "test_environment.h"

#include <QFontInfo>
#include <QQuickItem>
#include <QQuickView>
#include <QRawFont>
#include <QSet>

namespace {

QQuickItem* findItem(QQuickItem* item, const QString& objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

} // namespace

class ScreenshotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rendersTheRootViewInTheBundledFont();
};

void ScreenshotTest::rendersTheRootViewInTheBundledFont()
{
    lirafon::test::FakeServiceProcess service;
    qputenv("LIRAFON_SITE_URL", service.siteUrl().toUtf8());
    ScreenshotRequest request;
    request.size = QSize(900, 600);
    request.appLibrary = QStringLiteral(LIRAFON_BIN_DIR "/data/app.so");
    request.assetsPath = QStringLiteral(LIRAFON_ASSETS_DIR);
    request.settleMs = 200;
    Screenshooter shooter(request);
    QString error;
    QVERIFY2(shooter.start(&error), qPrintable(error));

    const QImage picture = shooter.grab();
    QCOMPARE(picture.size(), QSize(900, 600) * shooter.view()->devicePixelRatio());
    // Text is anti-aliased against the background: a drawn screen has many shades.
    QVERIFY2(distinctColours(picture) > 8, "the picture is blank");

    QQuickItem* title = findItem(shooter.view()->rootObject(), QStringLiteral("appTitle"));
    QVERIFY(title);
    const QFont font = title->property("font").value<QFont>();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Vazirmatn"));
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Arabic);
    QVERIFY(raw.supportsCharacter(QChar(0x06CC))); // Persian yeh
    QCOMPARE(shooter.view()->title(), QStringLiteral("لیرا فون"));
}

LIRAFON_TEST_MAIN(ScreenshotTest)
#include "tst_screenshot.moc"
