// The shared components drawn at a narrow, a medium and a wide width with the OpenGL renderer
// (their rounded corners are shader effects): the pictures are drawn, in the bundled fonts, and
// are kept beside the test for a person to look at.
#include "qml_window.h"
#include "fake_service_process.h"
#include "picture.h"
#include "test_environment.h"

#include "providers/app_config_providers.h"

#include <QFontInfo>

using namespace lirafon;
using namespace lirafon::test;

class TestSharedComponentsRender : public QObject {
    Q_OBJECT

private slots:
    void drawsTheGallery_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1440;
    }

    void drawsTheGallery()
    {
        QFETCH(int, width);
        FakeServiceProcess service;
        QFile file(QFINDTESTDATA("Gallery.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QmlWindow window;
        // The offline indicators show while the client runs on its stored configuration.
        window.container().read(offlineModeProvider.notifier())->set(true);
        QVERIFY(window.show(file.readAll(), QSize(width, 900)));
        window.root()->setProperty("coverUrl", service.siteUrl() + QStringLiteral("/media/covers/demo.svg"));
        QTRY_VERIFY_WITH_TIMEOUT(window.find(QStringLiteral("cvImage"))->property("status").toInt() == 1, 10000);
        QTest::qWait(300);

        const QImage picture = window.view().grabWindow();
        QVERIFY2(distinctColours(picture) > 40, "the gallery is not drawn");
        const QFont label = window.find(QStringLiteral("cvGradientButtonLabel"))->property("font").value<QFont>();
        QCOMPARE(QFontInfo(label).family(), QStringLiteral("Vazirmatn"));
        const QString out = QStringLiteral("%1/shared_components_%2.png").arg(QCoreApplication::applicationDirPath()).arg(width);
        QVERIFY(picture.save(out));
    }
};

LIRAFON_TEST_MAIN(TestSharedComponentsRender)
#include "tst_shared_components_render.moc"
