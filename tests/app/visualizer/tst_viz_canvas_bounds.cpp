// The measuring canvas against the painting one: every pixel a style lights lies inside the part
// the view repaints, over many frames of a playing signal and at several cover sizes, and the ring,
// which lights little of the view, repaints little of it.
#include "visualizer/painter_canvas.h"
#include "visualizer/visualizer_view.h"
#include "visualizer/viz_bounds_canvas.h"

#include "test_environment.h"

#include <QRadialGradient>
#include <QtTest>

using namespace lirafon;

namespace {

// Both canvases, the picture and the view get this one size, so their rectangles can be compared
// without conversion. Its centre is (400, 300).
const QSize kCanvas(800, 600);

// The smallest rectangle around the pixels that are not fully transparent.
QRect litPixels(const QImage& image)
{
    // A default QRect is null, and uniting it with a pixel gives that pixel, so the first hit sets
    // the rectangle. A fully transparent image returns it still empty.
    QRect lit;
    for (int y = 0; y < image.height(); ++y) {
        // The cast holds only for 32-bit formats such as the ARGB32_Premultiplied used by the
        // callers, where one QRgb is one pixel.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                lit |= QRect(x, y, 1, 1);
        }
    }
    return lit;
}

enum class Shape { blurredDot, sharpDot, gradientDisc, blurredRing, sharpRing, blurredLine, sharpLine, radialFill, blurredLayer };

// One shape of each kind, at odd positions and sizes.
void drawShape(VizCanvas& canvas, Shape shape)
{
    // The alpha is below 1, so the shapes are translucent; litPixels still counts any pixel whose
    // alpha is not 0.
    const QColor colour = QColor::fromRgbF(0.9f, 0.3f, 0.6f, 0.8f);
    // The colour fades to transparent 90 from the centre and the gradient stays transparent
    // beyond, so even filling the whole canvas lights only this disc.
    QRadialGradient gradient(QPointF(300, 250), 90);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, Qt::transparent);
    switch (shape) {
    // The last argument is the blur; 0 draws a sharp edge, which is why each sharp shape is
    // allowed less slack than its blurred twin.
    case Shape::blurredDot: canvas.fillCircle(QPointF(300.3, 250.7), 5.8, colour, 8); break;
    case Shape::sharpDot: canvas.fillCircle(QPointF(300.3, 250.7), 3.2, colour, 0); break;
    case Shape::gradientDisc: canvas.fillCircle(QPointF(300, 250), 90, gradient, 18); break;
    case Shape::blurredRing: canvas.strokeCircle(QPointF(400, 300), 150, 4, colour, 14); break;
    case Shape::sharpRing: canvas.strokeCircle(QPointF(400, 300), 150, 4, colour, 0); break;
    case Shape::blurredLine: canvas.drawLine(QPointF(200, 400), QPointF(260, 280), 3.5, colour, 6); break;
    case Shape::sharpLine: canvas.drawLine(QPointF(200, 400), QPointF(260, 280), 3.5, colour, 0); break;
    case Shape::radialFill: canvas.fillAll(gradient); break;
    case Shape::blurredLayer:
        // The circle itself is sharp here; its spread comes only from the layer, so the measure
        // has to add the layer's blur to what is drawn inside it.
        canvas.beginBlurLayer(26);
        canvas.fillCircle(QPointF(500, 300), 40, colour, 0);
        canvas.endBlurLayer();
        break;
    }
}

} // namespace

// Two complementary checks: whole styles over time must never light a pixel outside the measure,
// and single shapes must also not be measured much too large. A failure in the second points at
// one canvas call.
class TestVizCanvasBounds : public QObject {
    Q_OBJECT

private slots:
    void litPixelsLieInsideTheMeasuredArea_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QRectF>("cover");
        // The largest share of the canvas the measured area may take in any sampled frame. 1.0
        // allows the whole canvas, so only the ring rows, at 0.25 and 0.5, really limit it.
        QTest::addColumn<double>("mostOfTheCanvas");

        const QRectF middle(310, 210, 180, 180);
        const QRectF large(220, 120, 360, 360);
        // This cover spans x 640 to 790 and y 20 to 170, close to the top right corner, so drawing
        // around it runs into the canvas edges.
        const QRectF atTheEdge(640, 20, 150, 150);
        QTest::newRow("aurora") << int(VizStyle::auroraGlow) << middle << 1.0;
        QTest::newRow("aurora, cover at the edge") << int(VizStyle::auroraGlow) << atTheEdge << 1.0;
        QTest::newRow("particles") << int(VizStyle::particles) << middle << 1.0;
        QTest::newRow("particles, large cover") << int(VizStyle::particles) << large << 1.0;
        QTest::newRow("particles, cover at the edge") << int(VizStyle::particles) << atTheEdge << 1.0;
        QTest::newRow("ring") << int(VizStyle::ring3d) << middle << 0.25;
        QTest::newRow("ring, large cover") << int(VizStyle::ring3d) << large << 0.5;
        QTest::newRow("ring, cover at the edge") << int(VizStyle::ring3d) << atTheEdge << 0.25;
    }

    void litPixelsLieInsideTheMeasuredArea()
    {
        QFETCH(int, style);
        QFETCH(QRectF, cover);
        QFETCH(double, mostOfTheCanvas);

        VisualizerView view;
        view.setSize(kCanvas);
        view.setCoverRect(cover);
        view.setPlaying(true);
        view.setStyle(style);
        GlowSprites sprites;
        double largest = 0;
        for (int frame = 1; frame <= 180; ++frame) {
            // Time advances 16 ms a frame, reaching 2880 ms at frame 180. Every frame is ticked,
            // but only each twelfth is compared, which gives 15 pictures.
            view.onTick(frame * 16);
            if (frame % 12 != 0)
                continue;
            QImage picture(kCanvas, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            {
                // The inner block ends the painter before the pixels are read.
                QPainter painter(&picture);
                PainterVizCanvas canvas(painter, kCanvas, sprites);
                view.drawOn(canvas);
            }
            VizBoundsCanvas bounds(kCanvas);
            // No tick comes between the two drawings, so both canvases are given the same moment
            // of the scene.
            view.drawOn(bounds);
            // toAlignedRect rounds outwards, so a pixel the measure covers only in part still
            // counts as inside.
            const QRect measured = bounds.lit().toAlignedRect();
            const QRect lit = litPixels(picture);
            QVERIFY2(!lit.isEmpty(), qPrintable(QStringLiteral("frame %1 lit nothing").arg(frame)));
            QVERIFY2(measured.contains(lit), qPrintable(QStringLiteral("frame %1: lit %2,%3 %4x%5 outside %6,%7 %8x%9")
                                                            .arg(frame)
                                                            .arg(lit.x())
                                                            .arg(lit.y())
                                                            .arg(lit.width())
                                                            .arg(lit.height())
                                                            .arg(measured.x())
                                                            .arg(measured.y())
                                                            .arg(measured.width())
                                                            .arg(measured.height())));
            // A measured area of 400 by 300, for example, is 120000 of 480000 pixels, or 0.25.
            largest = std::max(largest, double(measured.width()) * measured.height() / (kCanvas.width() * kCanvas.height()));
        }
        QVERIFY2(largest <= mostOfTheCanvas, qPrintable(QString::number(largest)));
    }

    void everyShapeIsMeasuredWhereItLights_data()
    {
        QTest::addColumn<Shape>("shape");
        // How far the measure may reach past the lit pixels: a few pixels of margin, and for a
        // layer the whole reach of its blur, whose faintest tail rounds to nothing.
        QTest::addColumn<int>("slack");
        QTest::newRow("blurred dot") << Shape::blurredDot << 8;
        QTest::newRow("sharp dot") << Shape::sharpDot << 4;
        QTest::newRow("blurred gradient disc") << Shape::gradientDisc << 8;
        QTest::newRow("blurred ring") << Shape::blurredRing << 8;
        QTest::newRow("sharp ring") << Shape::sharpRing << 4;
        QTest::newRow("blurred line") << Shape::blurredLine << 8;
        QTest::newRow("sharp line") << Shape::sharpLine << 4;
        QTest::newRow("radial fill of the whole canvas") << Shape::radialFill << 4;
        QTest::newRow("blurred layer") << Shape::blurredLayer << 80;
    }

    void everyShapeIsMeasuredWhereItLights()
    {
        QFETCH(Shape, shape);
        QFETCH(int, slack);

        QImage picture(kCanvas, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        GlowSprites sprites;
        {
            QPainter painter(&picture);
            PainterVizCanvas canvas(painter, kCanvas, sprites);
            drawShape(canvas, shape);
        }
        VizBoundsCanvas bounds(kCanvas);
        drawShape(bounds, shape);
        const QRect lit = litPixels(picture);
        QVERIFY(!lit.isEmpty());
        QVERIFY(bounds.lit().toAlignedRect().contains(lit));
        // Together with the check above this bounds the measure from both sides: it holds every
        // lit pixel, yet passes them by at most the slack on each side.
        const QRect loose = lit.adjusted(-slack, -slack, slack, slack);
        QVERIFY(loose.contains(bounds.lit().toAlignedRect()));
    }

    // Nothing drawn, nothing lit; a transformed shape is measured where it lands.
    void measuresInTheCanvasCoordinates()
    {
        VizBoundsCanvas empty(kCanvas);
        QVERIFY(empty.lit().isEmpty());

        VizBoundsCanvas bounds(kCanvas);
        bounds.save();
        bounds.translate(QPointF(100, 200));
        bounds.scale(1, 0.5);
        // The radius of 40 is halved vertically around (100, 200), so the circle lands on x 60 to
        // 140 and y 180 to 220.
        bounds.fillCircle(QPointF(0, 0), 40, QColor(Qt::red), 0);
        bounds.restore();
        // Drawn after restore, so its coordinates are the canvas's own; it runs 100 past the right
        // edge.
        bounds.drawLine(QPointF(700, 500), QPointF(900, 500), 4, QColor(Qt::red), 0);
        const QRectF lit = bounds.lit();
        QVERIFY(lit.contains(QRectF(60, 180, 80, 40)));
        // Without the vertical scale the circle would reach up to y 160 and the measure would take
        // in this point.
        QVERIFY(!lit.contains(QPointF(60, 170)));
        // Clipped to the canvas.
        QCOMPARE(lit.right(), 800.0);
    }
};

LIRAFON_TEST_MAIN(TestVizCanvasBounds)
#include "tst_viz_canvas_bounds.moc"
