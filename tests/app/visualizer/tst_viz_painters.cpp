// The visualizer's canvas styles through a recording canvas: sizes that follow the cover but keep
// their floor, the beat rings' life, particles that respawn or are not drawn, the ring style's 72
// bars from back to front, and the aurora's blurred layer.
#include "counting_random.h"
#include "recording_canvas.h"

#include "visualizer/viz_painters.h"

#include "test_environment.h"

#include <QtTest>

#include <numbers>

using namespace lirafon;
using namespace lirafon::test;

namespace {

const QSizeF kCanvas(800, 800);

VizCover coverOfWidth(double width)
{
    return {QRectF(400 - width / 2, 400 - width / 2, width, width)};
}

// The opacity a ring was drawn with: its colour's alpha is 0.9 of it.
double ringOpacity(const CanvasCall& call)
{
    return call.colour.alphaF() / 0.9;
}

} // namespace

class TestVizPainters : public QObject {
    Q_OBJECT

private slots:
    void sizesFollowTheCover_data()
    {
        QTest::addColumn<double>("coverWidth");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("floor");

        QTest::newRow("reference cover") << 360.0 << 1.0 << 1.0;
        QTest::newRow("half cover") << 180.0 << 0.5 << 1.0;
        QTest::newRow("double cover") << 720.0 << 2.0 << 2.0;
    }

    // Lengths scale with the cover; strokes, blurs and dots never shrink below their reference.
    void sizesFollowTheCover()
    {
        QFETCH(double, coverWidth);
        QFETCH(double, scale);
        QFETCH(double, floor);

        VizSignal signal;
        const QList<VizParticle> particles{{0, 100, 10, 0, 2, 200}};
        const QList<ShockRing> rings{{200, 0.5, 300}};
        RecordingCanvas canvas;
        ParticlesPainter painter(signal, coverOfWidth(coverWidth), particles, rings);
        painter.paint(canvas, kCanvas);
        QCOMPARE(painter.scale(), scale);

        const QList<CanvasCall> ring = canvas.of(CanvasCall::strokeCircle);
        QCOMPARE(ring.size(), 1);
        QCOMPARE(ring[0].radius, 200 * scale);
        QCOMPARE(ring[0].width, (0.5 * 3 + 2) * floor);
        QCOMPARE(ring[0].blur, (0.5 * 14 + 4) * floor);

        // The dot: its glow, then the sharp dot, at the particle's scaled distance.
        const QList<CanvasCall> dots = canvas.of(CanvasCall::fillCircle);
        QCOMPARE(dots.size(), 2);
        QCOMPARE(dots[0].from, QPointF(400 + 100 * scale, 400));
        QCOMPARE(dots[0].radius, 2 * floor);
        QCOMPARE(dots[0].blur, 8 * floor);
        QCOMPARE(dots[1].blur, 0.0);
        // A colour keeps its alpha in 16 bits.
        QVERIFY(std::abs(dots[0].colour.alphaF() - dots[1].colour.alphaF() * 0.85) < 1e-4);

        RecordingCanvas ringCanvas;
        Ring3dPainter(signal, coverOfWidth(coverWidth), 0).paint(ringCanvas, kCanvas);
        for (const CanvasCall& bar : ringCanvas.of(CanvasCall::line)) {
            const double depth = bar.width / (floor * 3.2);
            QVERIFY(depth >= 0.78 - 1e-9 && depth <= 1.22 + 1e-9);
            // An empty bar is (0.1 + pulse × 0.08) × 100 × k × depth long.
            QCOMPARE(bar.from.y() - bar.to.y(), 10 * scale * depth);
        }
    }

    // A beat's ring is stepped in its own frame, so it is first drawn faint; it is brightest once
    // 0.22 of its life has passed and is gone after about 0.95 s.
    void beatRingLife()
    {
        VizScene scene;
        VizSignal signal;
        const double dt = 1.0 / 60;
        QList<double> opacities;
        int framesDrawn = 0;
        for (int frame = 0; frame < 70; ++frame) {
            signal.beat = frame == 0;
            scene.advance(VizStyle::particles, signal, dt);
            RecordingCanvas canvas;
            ParticlesPainter(signal, coverOfWidth(360), scene.particles(), scene.rings()).paint(canvas, kCanvas);
            const QList<CanvasCall> rings = canvas.of(CanvasCall::strokeCircle);
            opacities.append(rings.isEmpty() ? 0 : ringOpacity(rings[0]));
            if (!scene.rings().isEmpty())
                ++framesDrawn;
        }
        QVERIFY2(std::abs(opacities[0] - 0.08) < 0.01, qPrintable(QString::number(opacities[0])));
        const double brightest = *std::max_element(opacities.begin(), opacities.end());
        QVERIFY2(std::abs(brightest - 0.6) < 0.02, qPrintable(QString::number(brightest)));
        const qsizetype brightestFrame = opacities.indexOf(brightest);
        // 0.22 of the life is 0.21 s: frame 12 or 13 at 60 frames a second.
        QVERIFY2(brightestFrame >= 11 && brightestFrame <= 13, qPrintable(QString::number(brightestFrame)));
        QCOMPARE(framesDrawn, 57);
        QVERIFY(scene.rings().isEmpty());
    }

    void noBeatNoRing()
    {
        VizScene scene;
        VizSignal signal;
        signal.bass = 1;
        signal.energy = 1;
        for (int frame = 0; frame < 120; ++frame)
            scene.advance(VizStyle::particles, signal, 1.0 / 60);
        QVERIFY(scene.rings().isEmpty());
    }

    // A particle past 470 is replaced in its slot by a new one near the cover, from six draws.
    void particleRespawns()
    {
        CountingRandom random;
        VizScene scene(random.make(11));
        QList<VizParticle>& particles = scene.particles();
        QCOMPARE(particles.size(), VizScene::kParticleCount);
        QCOMPARE(*random.draws, VizScene::kParticleCount * 6);
        for (VizParticle& particle : particles) {
            particle.distance = 200;
            particle.speed = 0;
        }
        particles[5].distance = 469;
        particles[5].speed = 400;
        const VizParticle* slot = &particles[5];
        VizSignal signal;
        scene.advance(VizStyle::particles, signal, 0.05);
        QCOMPARE(&scene.particles()[5], slot);
        QVERIFY(particles[5].distance >= 120 && particles[5].distance < 150);
        QCOMPARE(*random.draws, VizScene::kParticleCount * 6 + 6);
        QCOMPARE(particles[4].distance, 200.0);
    }

    // A particle more than 20 outside the canvas is not drawn, and moves on.
    void particleOutsideIsSkipped_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("drawn");

        // The cover's centre is at 400, 400 of an 800 canvas.
        QTest::newRow("inside") << 0.0 << 300.0 << true;
        QTest::newRow("19 past the right edge") << 0.0 << 419.0 << true;
        QTest::newRow("21 past the right edge") << 0.0 << 421.0 << false;
        QTest::newRow("below, squeezed by 0.92") << std::numbers::pi / 2 << 450.0 << true;
        QTest::newRow("past the left edge") << std::numbers::pi << 460.0 << false;
    }

    void particleOutsideIsSkipped()
    {
        QFETCH(double, angle);
        QFETCH(double, distance);
        QFETCH(bool, drawn);

        VizScene scene;
        VizSignal signal;
        QList<VizParticle>& particles = scene.particles();
        particles = {{angle, distance, 1, 0, 2, 200}};
        RecordingCanvas canvas;
        ParticlesPainter(signal, coverOfWidth(360), particles, scene.rings()).paint(canvas, kCanvas);
        QCOMPARE(canvas.of(CanvasCall::fillCircle).size(), drawn ? 2 : 0);
        scene.advance(VizStyle::particles, signal, 0.05);
        QVERIFY(particles[0].distance > distance);
    }

    // With all bars at zero the ring still draws 72 bars, from the back of the disc to the front.
    void ringDrawsEveryBarBackToFront_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::newRow("unturned") << 0.0;
        QTest::newRow("turned") << 37.5;
    }

    void ringDrawsEveryBarBackToFront()
    {
        QFETCH(double, rotation);

        VizSignal signal;
        RecordingCanvas canvas;
        Ring3dPainter(signal, coverOfWidth(360), rotation).paint(canvas, kCanvas);
        const QList<CanvasCall> bars = canvas.of(CanvasCall::line);
        QCOMPARE(bars.size(), Ring3dPainter::kBars);
        for (qsizetype i = 1; i < bars.size(); ++i)
            QVERIFY(bars[i].from.y() >= bars[i - 1].from.y() - 1e-9);
        for (const CanvasCall& bar : bars) {
            QCOMPARE(bar.blur, 0.0);
            QCOMPARE(bar.from.x(), bar.to.x());
        }
        // The floor glow is drawn flattened by the tilt, below the cover.
        const QList<CanvasCall> glow = canvas.of(CanvasCall::fillCircle);
        QCOMPARE(glow.size(), 1);
        QCOMPARE(glow[0].transform.m22(), std::cos(68 * std::numbers::pi / 180));
        QCOMPARE(glow[0].transform.dy(), 400 + 180 + 30.0);
    }

    void ringBarHues()
    {
        VizSignal signal;
        signal.spectrum.fill(0.6f);
        RecordingCanvas canvas;
        Ring3dPainter(signal, coverOfWidth(360), 0).paint(canvas, kCanvas);
        // Bar 36 sits at 180 degrees, bar 0 at 0: both on the middle line of the disc.
        QList<float> hues;
        for (const CanvasCall& bar : canvas.of(CanvasCall::line)) {
            if (std::abs(bar.from.y() - (400 + 180 + 30)) < 1e-6)
                hues.append(bar.colour.hslHueF() * 360);
        }
        std::sort(hues.begin(), hues.end());
        QCOMPARE(hues.size(), 2);
        QVERIFY(std::abs(hues[0] - 182) < 1);
        QVERIFY(std::abs(hues[1] - 332) < 1);
        // Lit bars are blurred by their height.
        QVERIFY(canvas.of(CanvasCall::line).first().blur > 0);
    }

    void auroraDrawsInOneBlurredLayer()
    {
        VizSignal signal;
        QList<AuroraBlob> blobs = AuroraBlob::defaults();
        RecordingCanvas canvas;
        AuroraPainter(signal, coverOfWidth(180), blobs).paint(canvas, kCanvas);
        QCOMPARE(canvas.calls.first().kind, CanvasCall::beginLayer);
        QCOMPARE(canvas.calls.first().blur, 26 * 0.5);
        QCOMPARE(canvas.calls.last().kind, CanvasCall::endLayer);
        const QList<CanvasCall> circles = canvas.of(CanvasCall::fillCircle);
        QCOMPARE(circles.size(), 5);
        // The first blob at rest: phase 0 puts it on its orbit's right, 55 reference lengths out.
        QCOMPARE(circles[0].from, QPointF(400 + 55 * 0.5, 400 - 250 * 0.5));
        QCOMPARE(circles[0].radius, 190 * 0.5 * 0.62);
        QCOMPARE(canvas.of(CanvasCall::fillAll).size(), 2);
    }

    void blobFollowsItsBand_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<double>("level");

        // bass 0.8, mid 0.4, treble 0.2; rising levels take 0.35 of the way.
        QTest::newRow("bass") << QStringLiteral("bass") << 0.8 * 0.35;
        QTest::newRow("treble") << QStringLiteral("treble") << 0.2 * 0.35;
        QTest::newRow("mid") << QStringLiteral("mid") << 0.4 * 0.35;
        QTest::newRow("any other text") << QStringLiteral("Bass") << 0.4 * 0.35;
    }

    void blobFollowsItsBand()
    {
        QFETCH(QString, band);
        QFETCH(double, level);

        VizSignal signal;
        signal.bass = 0.8;
        signal.mid = 0.4;
        signal.treble = 0.2;
        AuroraBlob blob;
        blob.band = band;
        blob.update(signal);
        QCOMPARE(blob.level, level);
        signal.bass = signal.mid = signal.treble = 0;
        blob.update(signal);
        QCOMPARE(blob.level, level * 0.94);
    }
};

LIRAFON_TEST_MAIN(TestVizPainters)
#include "tst_viz_painters.moc"
