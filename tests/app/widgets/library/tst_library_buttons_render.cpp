// The pages' buttons over a blurred cover, drawn at a narrow, a medium and a wide width with the
// OpenGL renderer; the pictures are kept beside the test for a person to look at.
#include "../qml_window.h"
#include "fake_service_process.h"
#include "picture.h"
#include "test_environment.h"

using namespace lirafon;
using namespace lirafon::test;

class TestLibraryButtonsRender : public QObject {
    Q_OBJECT

private slots:
    void drawsTheButtons_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1440;
    }

    void drawsTheButtons()
    {
        QFETCH(int, width);
        FakeServiceProcess service;
        QFile file(QFINDTESTDATA("ButtonsGallery.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QmlWindow window;
        QVERIFY(window.show(file.readAll(), QSize(width, 320)));
        window.root()->setProperty("coverUrl", service.siteUrl() + QStringLiteral("/media/art/post-1001.png"));
        QTRY_VERIFY_WITH_TIMEOUT(window.find(QStringLiteral("blurredCover"))->property("status").toInt() == 1, 10000);
        window.settle();

        const QImage picture = window.view().grabWindow();
        QVERIFY2(distinctColours(picture) > 40, "the buttons are not drawn");
        const QString out = QStringLiteral("%1/library_buttons_%2.png").arg(QCoreApplication::applicationDirPath()).arg(width);
        QVERIFY(picture.save(out));
    }
};

LIRAFON_TEST_MAIN(TestLibraryButtonsRender)
#include "tst_library_buttons_render.moc"
