// The splash body drawn with the OpenGL renderer at a narrow, a medium and a wide width, while a
// stored session is being restored: the glow in the colours of its stops, the service's word mark
// in the brand gradient and the progress bar. The pictures are checked for drawing and kept beside
// the test for a person to look at. The word mark's letters have soft edges, as every other text.
#include "../../widgets/qml_window.h"
#include "client_harness.h"
#include "glow_colour.h"
#include "picture.h"
#include "test_environment.h"

#include "core/config/product.h"
#include "providers/app_config_providers.h"

using namespace lirafon;
using namespace lirafon::test;

class TestSplashRender : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void cleanup() { resetService(*m_service); }

    void drawsTheBodyWithTheWordMark_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1440;
    }
    void drawsTheBodyWithTheWordMark()
    {
        QFETCH(int, width);
        const auto services = startClientServices();
        const SessionTokens tokens = openSession(*m_service);
        await(services->tokens->saveTokens(tokens.access, tokens.refresh));
        // The restore waits on the account for as long as the picture takes, however slow the
        // machine: its reply is held, not delayed by a time.
        m_service->control(QStringLiteral("hold"), {{"path", "/auth/me"}});
        QmlWindow window(services->overrides());
        QVERIFY(window.show(kRootViewQml, QSize(width, 900)));
        QTRY_VERIFY(window.container().read(appConfigProvider).hasValue());
        QTest::qWait(400);
        // The configuration's theme replaces the default one behind a fading picture of the old;
        // on a busy machine that fade can outlast the wait.
        QTRY_VERIFY(!window.find(QStringLiteral("themeFade"), false));
        QCOMPARE(window.container().read(routerProvider)->location(), QStringLiteral("/splash"));

        const QImage picture = window.view().grabWindow();
        QQuickItem* mark = window.find(QStringLiteral("splashWordMark"));
        QVERIFY(mark->width() > 100);
        const QRectF box = mark->mapRectToScene(QRectF(0, 0, mark->width(), mark->height()));
        const QImage markPicture = picture.copy(box.toAlignedRect().intersected(picture.rect()));
        // Glyphs in a gradient over the glow: many colours.
        QVERIFY2(distinctColours(markPicture) > 40, qPrintable(QString::number(distinctColours(markPicture))));
        // The glow, drawn from a picture here, shows its stops over the page above the word mark.
        QQuickItem* glow = window.find(QStringLiteral("splashGlow"));
        const QPointF centre = glow->mapToScene(QPointF(glow->width() / 2, glow->height() / 2));
        const QColor ground = window.find(QStringLiteral("splashScreen"))->property("color").value<QColor>();
        for (const qreal fraction : {0.5, 0.6, 0.7, 0.8, 0.95}) {
            const QPoint at = QPointF(centre.x(), centre.y() - fraction * glow->width() / 2).toPoint();
            const QColor expected = glowColourOver(glow->property("colors").value<QList<QColor>>(),
                                                   glow->property("positions").value<QList<qreal>>(), fraction, ground);
            const QColor painted = picture.pixelColor(at);
            QVERIFY2(channelDistance(painted, expected) <= 3,
                     qPrintable(QStringLiteral("at %1 of the radius: %2, not %3").arg(fraction).arg(painted.name(), expected.name())));
        }
        QVERIFY(picture.save(QStringLiteral("%1/splash_body_%2.png").arg(QCoreApplication::applicationDirPath()).arg(width)));
    }

    void theWordMarkHasSmoothEdges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin") << "Lira Fon";
        QTest::newRow("Persian") << Product::name();
    }
    void theWordMarkHasSmoothEdges()
    {
        QFETCH(QString, text);
        QmlWindow window;
        QVERIFY(window.show("import QtQuick\nimport Lirafon.Splash\nRectangle { color: 'black'\n"
                            "SplashWordMark { anchors.centerIn: parent } }",
                            QSize(400, 120)));
        QQuickItem* mark = window.find(QStringLiteral("splashWordMark"));
        mark->setProperty("text", text);
        window.settle();
        const QRectF box = mark->mapRectToScene(QRectF(0, 0, mark->width(), mark->height()));
        const QImage picture = window.view().grabWindow().copy(box.toAlignedRect());
        // Letters of 44 pixels drawn without anti-aliasing have hard edges: no pixel between the
        // ground and the letter.
        const int soft = softEdgePixels(picture);
        QVERIFY2(soft > 150, qPrintable(QString::number(soft)));
    }
};

LIRAFON_TEST_MAIN(TestSplashRender)
#include "tst_splash_render.moc"
