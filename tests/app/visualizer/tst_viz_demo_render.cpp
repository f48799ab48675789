// The visualizer gallery page drawn with the OpenGL renderer, so that the shader styles draw too:
// every style, alone and in the gallery, lights its view around the mock cover and moves between
// two pictures taken a moment apart. The pictures are kept beside the test for a person to look at.
#include "viz_demo_page.h"

#include "core/config/viz_style.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// The view's area of the window's picture, without the mock cover drawn over it.
QList<QPoint> areaAroundTheCover(VisualizerView* view, const QImage& picture)
{
    const QRectF box = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    const QRectF cover = view->mapRectToScene(view->coverRect()).adjusted(-2, -2, 2, 2);
    QList<QPoint> points;
    const QRect area = box.toAlignedRect().intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            if (!cover.contains(QPointF(x, y)))
                points.append({x, y});
        }
    }
    return points;
}

int channelDistance(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

} // namespace

class TestVizDemoRender : public QObject {
    Q_OBJECT

private slots:
    void everyStyleDrawsAndMoves_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("views");
        for (int style = int(VizStyle::auroraGlow); style <= int(VizStyle::orb3d); ++style) {
            const QString name = vizStyleName(VizStyle(style));
            QTest::newRow(qPrintable(name)) << QStringLiteral("/vizdemo?s=") + name << 1;
        }
        QTest::newRow("gallery") << QStringLiteral("/vizdemo") << 5;
    }
    void everyStyleDrawsAndMoves()
    {
        QFETCH(QString, address);
        QFETCH(int, views);

        QmlWindow window({routerWithoutRedirect()});
        QVERIFY(showVizDemo(window, address, QSize(960, 900)));
        const QList<VisualizerView*> shown = shownVizViews(window.find(QStringLiteral("vizDemoScreen")));
        QCOMPARE(shown.size(), views);
        for (VisualizerView* view : shown) {
            // Particles are born frame by frame: on a busy machine, with fewer frames, they take
            // longer to fill their ring.
            QTRY_VERIFY_WITH_TIMEOUT(view->vizSignal().time > 1.5, 15000);
            // The shader styles draw once their shader has loaded.
            if (view->style() == int(VizStyle::tunnel3d) || view->style() == int(VizStyle::orb3d))
                QTRY_COMPARE(view->shaderStyle(), std::optional<VizStyle>(VizStyle(view->style())));
        }
        window.settle();
        const QImage first = window.view().grabWindow();
        const double time = shown.first()->vizSignal().time;
        QTRY_VERIFY(shown.first()->vizSignal().time > time + 0.3);
        window.settle();
        const QImage second = window.view().grabWindow();
        const QColor ground = window.find(QStringLiteral("vizDemoScreen"))->property("color").value<QColor>();

        for (VisualizerView* view : shown) {
            const QList<QPoint> area = areaAroundTheCover(view, first);
            QVERIFY(area.size() > 1000);
            int lit = 0;
            int moved = 0;
            for (const QPoint& point : area) {
                if (channelDistance(first.pixel(point), ground.rgb()) > 12)
                    ++lit;
                if (channelDistance(first.pixel(point), second.pixel(point)) > 6)
                    ++moved;
            }
            const QString style = vizStyleName(VizStyle(view->style()));
            // Light around the cover (the ring is a thin one), some of which changes as the scene
            // moves.
            QVERIFY2(lit > area.size() / 200, qPrintable(QStringLiteral("%1: %2 of %3 lit").arg(style).arg(lit).arg(area.size())));
            QVERIFY2(moved > area.size() / 400,
                     qPrintable(QStringLiteral("%1: %2 of %3 changed").arg(style).arg(moved).arg(area.size())));
        }
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(first.save(QStringLiteral("%1/viz_demo_%2.png").arg(QCoreApplication::applicationDirPath(), name)));
    }
};

LIRAFON_TEST_MAIN(TestVizDemoRender)
#include "tst_viz_demo_render.moc"
