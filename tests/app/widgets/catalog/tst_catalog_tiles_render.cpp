// The catalog's tiles and rows drawn by the OpenGL renderer at a narrow, a medium and a wide width
// with the service's pictures, kept beside the test for a person to look at; and the rounded
// picture checked under this renderer as the offscreen tests check it under the software one.
#include "../qml_window.h"
#include "fake_service_process.h"
#include "picture.h"
#include "rounded_corners.h"

#include <QSGRendererInterface>

using namespace lirafon;
using namespace lirafon::test;

class TestCatalogTilesRender : public QObject {
    Q_OBJECT

private slots:
    void roundedPictureUnderOpenGL()
    {
        QmlWindow window;
        QVERIFY(window.show(roundedPictureQml(), QSize(200, 200)));
        QCOMPARE(window.view().rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
        const QString fault = roundedPictureFault(window);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void drawsTheTiles_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1440;
    }

    void drawsTheTiles()
    {
        QFETCH(int, width);
        FakeServiceProcess service;
        QFile file(QFINDTESTDATA("TilesGallery.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QmlWindow window;
        QVERIFY(window.show(file.readAll(), QSize(width, 1400)));
        window.root()->setProperty("artUrl", service.siteUrl() + QStringLiteral("/media/art/"));
        // Every picture of the service has loaded (or failed) once no shimmer is left.
        QTRY_VERIFY_WITH_TIMEOUT(!window.find(QStringLiteral("cvShimmerBox")), 15000);
        QTest::qWait(300);

        const QImage picture = window.view().grabWindow();
        QVERIFY2(distinctColours(picture) > 40, "the tiles are not drawn");
        const QString out = QStringLiteral("%1/catalog_tiles_%2.png").arg(QCoreApplication::applicationDirPath()).arg(width);
        QVERIFY(picture.save(out));
    }
};

LIRAFON_TEST_MAIN(TestCatalogTilesRender)
#include "tst_catalog_tiles_render.moc"
