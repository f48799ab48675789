// The visualizer view: the frame step's rule, a style change that keeps the signal and the scene,
// the shader loaded again on every return to a shader style, a shader that cannot be found, and a
// hidden view's ticker. The shader items are made but, offscreen, never drawn.
#include "../widgets/qml_window.h"

#include "visualizer/visualizer_view.h"

#include <QTemporaryDir>

using namespace lirafon;
using namespace lirafon::test;

namespace {

constexpr char kWindowQml[] = R"(
import QtQuick
import Lirafon.Visualizer
Item {
    property alias view: view
    VisualizerView {
        id: view
        objectName: "view"
        anchors.fill: parent
        coverRect: Qt.rect(120, 120, 240, 240)
        playing: true
    }
}
)";

VisualizerView* viewIn(QmlWindow& window)
{
    return qobject_cast<VisualizerView*>(window.find(QStringLiteral("view"), false));
}

QQuickItem* shaderItemOf(VisualizerView* view)
{
    for (QQuickItem* child : view->childItems()) {
        if (child->inherits("QQuickShaderEffect"))
            return child;
    }
    return nullptr;
}

} // namespace

class TestVisualizerView : public QObject {
    Q_OBJECT

private slots:
    void frameStep_data()
    {
        QTest::addColumn<QList<int>>("elapsed");
        QTest::addColumn<QList<double>>("steps");

        // The ticker reports zero at its first frame, so the first two frames take 1/60 s.
        QTest::newRow("first two frames") << QList<int>{0, 16, 33} << QList<double>{1.0 / 60, 1.0 / 60, 0.017};
        QTest::newRow("a stall is cut to 50 ms") << QList<int>{0, 16, 216, 226} << QList<double>{1.0 / 60, 1.0 / 60, 0.05, 0.01};
        QTest::newRow("a frame at the same time") << QList<int>{0, 20, 20} << QList<double>{1.0 / 60, 1.0 / 60, 0};
    }

    void frameStep()
    {
        QFETCH(QList<int>, elapsed);
        QFETCH(QList<double>, steps);

        VisualizerView view;
        view.setStyle(int(VizStyle::particles));
        for (qsizetype i = 0; i < elapsed.size(); ++i) {
            const double before = view.vizSignal().time;
            view.onTick(elapsed[i]);
            QCOMPARE(view.vizSignal().dt, steps[i]);
            QCOMPARE(view.vizSignal().time, before + steps[i]);
        }
    }

    // The signal, source and scene go on across a change of style; only the current style's scene
    // moves.
    void styleChangeKeepsTheScene()
    {
        VisualizerView view;
        view.setPlaying(true);
        view.setStyle(int(VizStyle::particles));
        int elapsed = 0;
        const auto run = [&](int frames) {
            for (int i = 0; i < frames; ++i)
                view.onTick(elapsed += 16);
        };
        run(30);
        const QList<VizParticle>* particles = &view.scene().particles();
        const double distance = view.scene().particles()[0].distance;
        const double energy = view.vizSignal().energy;
        QVERIFY(energy > 0);

        view.setStyle(int(VizStyle::ring3d));
        run(10);
        QCOMPARE(view.scene().particles()[0].distance, distance);
        QVERIFY(view.scene().rotation() > 0);
        QVERIFY(view.vizSignal().energy > 0);

        view.setStyle(int(VizStyle::particles));
        QCOMPARE(&view.scene().particles(), particles);
        QCOMPARE(view.scene().particles()[0].distance, distance);
        QCOMPARE(view.vizSignal().time, 1.0 / 60 + 39 * 0.016);
    }

    // Every return to the tunnel loads its shader again; until then it draws nothing, and a canvas
    // style shows no shader at all.
    void shaderReloadsOnReturn()
    {
        QmlWindow window;
        QVERIFY(window.show(kWindowQml, QSize(480, 480)));
        VisualizerView* view = viewIn(window);
        // No shader item until a shader has loaded.
        QVERIFY(!shaderItemOf(view));
        QSignalSpy settled(view, &VisualizerView::shaderSettled);
        for (int round = 1; round <= 2; ++round) {
            view->setStyle(int(VizStyle::tunnel3d));
            QCOMPARE(view->shader(), QUrl());
            QVERIFY(!shaderItemOf(view) || !shaderItemOf(view)->isVisible());
            QTRY_COMPARE(settled.size(), round);
            QQuickItem* shader = shaderItemOf(view);
            QVERIFY(shader);
            QCOMPARE(view->shader(), QUrl(QStringLiteral("qrc:/qt/qml/Lirafon/Visualizer/shaders/viz_tunnel.frag.qsb")));
            QCOMPARE(view->shaderStyle(), VizStyle::tunnel3d);
            QVERIFY(shader->isVisible());
            QCOMPARE(shader->property("fragmentShader").toUrl(), view->shader());

            view->setStyle(int(VizStyle::auroraGlow));
            QCOMPARE(view->shader(), QUrl());
            QCOMPARE(view->shaderStyle(), std::nullopt);
            QVERIFY(!shader->isVisible());
        }
        // Orb and tunnel each have their own asset.
        view->setStyle(int(VizStyle::orb3d));
        QTRY_COMPARE(settled.size(), 3);
        QCOMPARE(view->shader().fileName(), QStringLiteral("viz_orb.frag.qsb"));
    }

    void shaderFeedsTheUniforms()
    {
        QmlWindow window;
        QVERIFY(window.show(kWindowQml, QSize(480, 400)));
        VisualizerView* view = viewIn(window);
        QSignalSpy settled(view, &VisualizerView::shaderSettled);
        view->setStyle(int(VizStyle::orb3d));
        QTRY_COMPARE(settled.size(), 1);
        QQuickItem* shader = shaderItemOf(view);
        QTRY_COMPARE(shader->property("uWidth").toDouble(), 480.0);
        QCOMPARE(shader->property("uHeight").toDouble(), 400.0);
        QCOMPARE(shader->property("uCenterX").toDouble(), 240.0);
        QCOMPARE(shader->property("uCenterY").toDouble(), 240.0);
        QCOMPARE(shader->property("uTime").toDouble(), view->vizSignal().time);
        QTRY_VERIFY(shader->property("uBar3").toDouble() > 0);
    }

    void missingShaderStaysBlank()
    {
        QTemporaryDir empty;
        QmlWindow window;
        QVERIFY(window.show(kWindowQml, QSize(480, 480)));
        VisualizerView* view = viewIn(window);
        view->setShaderFolder(QUrl::fromLocalFile(empty.path() + QLatin1Char('/')));
        QSignalSpy settled(view, &VisualizerView::shaderSettled);
        view->setStyle(int(VizStyle::tunnel3d));
        QTRY_COMPARE(settled.size(), 1);
        QCOMPARE(view->shader(), QUrl());
        QCOMPARE(view->shaderStyle(), std::nullopt);
        QVERIFY(!shaderItemOf(view));
    }

    // A hidden view stops its ticker, which would keep the window redrawing, and resumes when
    // shown again; the step limit hides the pause.
    void hiddenViewStops()
    {
        QmlWindow window;
        QVERIFY(window.show(kWindowQml, QSize(480, 480)));
        VisualizerView* view = viewIn(window);
        QVERIFY(view->ticking());
        QTRY_VERIFY(view->vizSignal().time > 0);
        view->setVisible(false);
        QVERIFY(!view->ticking());
        const double time = view->vizSignal().time;
        window.settle();
        window.settle();
        QCOMPARE(view->vizSignal().time, time);
        view->setVisible(true);
        QVERIFY(view->ticking());
        QTRY_VERIFY(view->vizSignal().time > time);
        QVERIFY(view->vizSignal().dt <= VisualizerView::kMaxStep);
    }

    // The canvas styles draw under the software renderer.
    void canvasStyleDraws()
    {
        QmlWindow window;
        QVERIFY(window.show(R"(
import QtQuick
import Lirafon.Visualizer
Rectangle {
    color: "black"
    VisualizerView { objectName: "view"; anchors.fill: parent; style: 2; playing: true; coverRect: Qt.rect(120, 120, 240, 240) }
}
)", QSize(480, 480)));
        VisualizerView* view = viewIn(window);
        QTRY_VERIFY(view->vizSignal().time > 0.5);
        const QImage picture = window.view().grabWindow();
        // The core glow lights the cover's centre.
        QVERIFY(picture.pixelColor(240, 240).red() > 20);
    }
};

LIRAFON_TEST_MAIN(TestVisualizerView)
#include "tst_visualizer_view.moc"
