/*
 * Draws the visualizer's shapes as light that adds up, and finds a cheaper way than a real blur
 * for each kind: cached sprites for solid circles, Gaussian-shaped gradients for rings and lines,
 * and a small image layer for a whole group. Shapes and transforms go through current(), which
 * picks the open layer or else the target painter, so callers draw the same way in both. The shape
 * methods leave pen and brush empty, and the next shape relies on that.
 */
#include "painter_canvas.h"

#include "widgets/gaussian_blur.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace lirafon {

namespace {

// A layer has a quarter of the width and height, so a sixteenth of the pixels, and needs only a
// quarter of the blur.
constexpr int kLayerDivisor = 4;
constexpr qsizetype kMostSprites = 1024;

// A light seen through a Gaussian blur: a band of `width` blurred by `blur` is close to a
// Gaussian of this deviation and peak.
struct Spread {
    double deviation;
    double peak;
};

Spread spreadOf(double width, double blur)
{
    // A flat band has a variance of width² / 12, and variances add. The peak keeps the band's
    // total light: width 2 with blur 4 gives a deviation of about 4.04 and a peak of about 0.2. A
    // wide band with little blur would pass 1, hence the limit.
    const double deviation = std::sqrt(blur * blur + width * width / 12);
    return {deviation, std::min(1.0, width / (deviation * std::sqrt(2 * M_PI)))};
}

template<class Gradient>
void setGaussianStops(Gradient& gradient, const QColor& colour, double peak, double from, double to)
{
    constexpr int kSteps = 9;
    // The stretch from `from` to `to` covers -3 to 3 deviations, with the peak in its middle. A
    // start below 0 happens for a ring smaller than its blur: those stops all land on 0, where
    // each replaces the one before, so the centre keeps the last and brightest of them.
    gradient.setColorAt(std::clamp(from, 0.0, 1.0), Qt::transparent);
    for (int i = 1; i < kSteps; ++i) {
        const double x = -3 + 6.0 * i / kSteps; // in deviations
        QColor stop = colour;
        stop.setAlphaF(float(colour.alphaF() * peak * std::exp(-x * x / 2)));
        gradient.setColorAt(std::clamp(from + (to - from) * i / kSteps, 0.0, 1.0), stop);
    }
    gradient.setColorAt(std::clamp(to, 0.0, 1.0), Qt::transparent);
}

// Three passes of a box of `radius` along rows and columns: close to a Gaussian of deviation
// sqrt(radius × (radius + 1)).
void boxBlur(QImage& image, int radius)
{
    if (radius < 1)
        return;
    const int width = image.width();
    const int height = image.height();
    QList<QRgb> line(std::max(width, height));
    const auto pass = [&](int count, int length, auto at) {
        for (int l = 0; l < count; ++l) {
            // The line is copied first, because results overwrite pixels that the running sum
            // still has to subtract.
            for (int i = 0; i < length; ++i)
                line[i] = *at(l, i);
            int sums[4] = {0, 0, 0, 0};
            const auto add = [&](QRgb pixel, int sign) {
                sums[0] += sign * qAlpha(pixel);
                sums[1] += sign * qRed(pixel);
                sums[2] += sign * qGreen(pixel);
                sums[3] += sign * qBlue(pixel);
            };
            // Places beyond an end repeat the edge pixel, so light at the border is not darkened
            // by emptiness outside.
            for (int i = -radius; i <= radius; ++i)
                add(line[std::clamp(i, 0, length - 1)], 1);
            const int span = 2 * radius + 1;
            // The sum slides along, so the cost does not grow with the radius. With radius 1, the
            // values 0 0 9 0 0 become 0 3 3 3 0. Premultiplied colours may be averaged as they
            // are, and rounding all channels down keeps colour from exceeding alpha.
            for (int i = 0; i < length; ++i) {
                *at(l, i) = qRgba(sums[1] / span, sums[2] / span, sums[3] / span, sums[0] / span);
                add(line[std::clamp(i + radius + 1, 0, length - 1)], 1);
                add(line[std::clamp(i - radius, 0, length - 1)], -1);
            }
        }
    };
    // The two accessors differ only in the order of their arguments, which lets one pass serve
    // rows and columns. The cast needs an image of 32 bits a pixel.
    const auto row = [&image](int y, int x) { return reinterpret_cast<QRgb*>(image.scanLine(y)) + x; };
    const auto column = [&image](int x, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)) + x; };
    for (int i = 0; i < 3; ++i) {
        pass(height, width, row);
        pass(width, height, column);
    }
}

} // namespace

// The offset is set on a cache hit as well. The returned reference points into the cache, so it
// must be used before the next call, which may empty the cache.
const QImage& GlowSprites::sprite(double radius, double blur, QRgb colour, QPointF* offset)
{
    // Half-pixel steps of size and sixteen steps of each colour channel keep the cache small.
    const quint64 halfRadius = quint64(std::lround(radius * 2));
    const quint64 halfBlur = quint64(std::lround(blur * 2));
    // Radius, blur and 4 bits of each colour channel have their own places in the key. Alpha is
    // left out: the caller applies it as opacity, so fading a light needs no new sprite.
    const quint64 key = (halfRadius << 40) | (halfBlur << 20) | (quint64(qRed(colour) >> 4) << 8)
                        | (quint64(qGreen(colour) >> 4) << 4) | quint64(qBlue(colour) >> 4);
    // Room for the disc, three deviations of blur and one pixel for the smoothed edge: radius 5
    // with blur 2 reaches 5 + 6 + 1 = 12, a sprite of 24 × 24.
    const double reach = halfRadius / 2.0 + 3 * halfBlur / 2.0 + 1;
    *offset = QPointF(-reach, -reach);
    auto found = m_sprites.constFind(key);
    if (found != m_sprites.constEnd())
        return *found;
    if (m_sprites.size() >= kMostSprites)
        m_sprites.clear();
    const int side = int(std::ceil(2 * reach));
    QImage dot(side, side, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    {
        // The block ends the painter before the image is blurred.
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The middle of the colour's step.
        painter.setBrush(QColor((qRed(colour) & 0xF0) | 0x08, (qGreen(colour) & 0xF0) | 0x08, (qBlue(colour) & 0xF0) | 0x08));
        painter.drawEllipse(QPointF(reach, reach), halfRadius / 2.0, halfRadius / 2.0);
    }
    return *m_sprites.insert(key, gaussianBlurred(dot, halfBlur / 2.0));
}

PainterVizCanvas::PainterVizCanvas(QPainter& painter, QSize size, GlowSprites& sprites)
    : m_painter(painter)
    , m_size(size)
    , m_sprites(sprites)
{
    // These settings stay on the caller's painter after the canvas is gone. The plus mode makes
    // overlapping lights brighten each other.
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setCompositionMode(QPainter::CompositionMode_Plus);
    m_painter.setPen(Qt::NoPen);
}

PainterVizCanvas::~PainterVizCanvas() = default;

QPainter& PainterVizCanvas::current()
{
    return m_layer ? *m_layer->painter : m_painter;
}

// One layer is open at a time. Its painter starts with the scale alone, so callers keep full-size
// coordinates; a transform set on the target earlier takes effect when the layer is drawn back.
void PainterVizCanvas::beginBlurLayer(double blur)
{
    m_layer = std::make_unique<Layer>();
    // Rounded up so the layer covers the edge: a width of 101 gives 26, drawn back as 104. The
    // minimum of 1 × 1 keeps the image valid for a painter when the canvas is empty.
    const QSize small((m_size.width() + kLayerDivisor - 1) / kLayerDivisor, (m_size.height() + kLayerDivisor - 1) / kLayerDivisor);
    m_layer->image = QImage(small.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_layer->image.fill(Qt::transparent);
    m_layer->blur = blur;
    m_layer->painter = std::make_unique<QPainter>(&m_layer->image);
    m_layer->painter->setRenderHint(QPainter::Antialiasing);
    m_layer->painter->setCompositionMode(QPainter::CompositionMode_Plus);
    m_layer->painter->setPen(Qt::NoPen);
    m_layer->painter->scale(1.0 / kLayerDivisor, 1.0 / kLayerDivisor);
}

void PainterVizCanvas::endBlurLayer()
{
    if (!m_layer)
        return;
    m_layer->painter->end();
    // The blur is given in full-size pixels: 12 becomes a deviation of 3, the formula gives about
    // 2.54 and the box radius is 3. A blur under about 3.4 rounds to radius 0, leaving only the
    // softness of the enlargement.
    const double deviation = m_layer->blur / kLayerDivisor;
    // A box of radius r passed three times has a deviation of about sqrt(r × (r + 1)).
    boxBlur(m_layer->image, int(std::lround((std::sqrt(4 * deviation * deviation + 1) - 1) / 2)));
    m_painter.save();
    // Smooth scaling hides the 4 × 4 blocks; the surrounding save and restore confine it to this
    // image.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_layer->image.size() * kLayerDivisor)), m_layer->image);
    m_painter.restore();
    m_layer.reset();
}

// A save and its restore must fall on the same side of a layer's begin and end, or they act on
// different painters.
void PainterVizCanvas::save()
{
    current().save();
}

void PainterVizCanvas::restore()
{
    current().restore();
}

void PainterVizCanvas::translate(QPointF offset)
{
    current().translate(offset);
}

void PainterVizCanvas::scale(double sx, double sy)
{
    current().scale(sx, sy);
}

void PainterVizCanvas::fillAll(const QBrush& brush)
{
    current().fillRect(QRectF(QPointF(0, 0), QSizeF(m_size)), brush);
}

void PainterVizCanvas::fillCircle(QPointF centre, double radius, const QBrush& brush, double blur)
{
    QPainter& painter = current();
    if (blur > 0 && brush.style() == Qt::SolidPattern) {
        QPointF offset;
        const QImage& sprite = m_sprites.sprite(radius, blur, brush.color().rgb(), &offset);
        // The sprite is opaque in its middle, so the alpha comes in here. Opacity returns to 1,
        // not to an earlier value.
        painter.setOpacity(brush.color().alphaF());
        painter.drawImage(centre + offset, sprite);
        painter.setOpacity(1);
        return;
    }
    // A gradient is soft already; its blur widens it by the blur's reach.
    const double reach = blur > 0 ? radius + blur : radius;
    // The stops are relative, so growing the radius by the same ratio keeps the look: radius 10
    // with blur 5 reaches 15, and a gradient of radius 20 becomes 30.
    if (blur > 0 && brush.gradient() && brush.gradient()->type() == QGradient::RadialGradient) {
        const auto* radial = static_cast<const QRadialGradient*>(brush.gradient());
        QRadialGradient widened(radial->center(), radial->radius() * reach / radius);
        widened.setStops(radial->stops());
        painter.setBrush(widened);
    } else {
        painter.setBrush(brush);
    }
    painter.drawEllipse(centre, reach, reach);
    painter.setBrush(Qt::NoBrush);
}

void PainterVizCanvas::strokeCircle(QPointF centre, double radius, double width, const QColor& colour, double blur)
{
    QPainter& painter = current();
    if (blur <= 0) {
        painter.setPen(QPen(colour, width));
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(Qt::NoPen);
        return;
    }
    const Spread spread = spreadOf(width, blur);
    const double outer = radius + 3 * spread.deviation;
    QRadialGradient ring(centre, outer);
    // With radius 20 and deviation 4 the outer edge is 32 and the light starts at 8 / 32 = 0.25.
    // The peak, halfway to 1, is at 0.625 × 32 = 20, on the ring itself.
    setGaussianStops(ring, colour, spread.peak, (radius - 3 * spread.deviation) / outer, 1);
    painter.setBrush(ring);
    painter.drawEllipse(centre, outer, outer);
    painter.setBrush(Qt::NoBrush);
}

void PainterVizCanvas::drawLine(QPointF from, QPointF to, double width, const QColor& colour, double blur)
{
    QPainter& painter = current();
    if (blur <= 0) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
        painter.setPen(Qt::NoPen);
        return;
    }
    const Spread spread = spreadOf(width, blur);
    const QLineF line(from, to);
    const double reach = 3 * spread.deviation;
    painter.save();
    painter.translate(from);
    // QLineF measures its angle counter-clockwise and QPainter turns clockwise, hence the minus.
    // The line then lies along the x axis and the gradient only has to run across y.
    painter.rotate(-line.angle());
    QLinearGradient across(0, -reach, 0, reach);
    setGaussianStops(across, colour, spread.peak, 0, 1);
    painter.setBrush(across);
    // The shape goes past both ends by the reach, with round corners of that size, so a line of no
    // length becomes a round dot.
    painter.drawRoundedRect(QRectF(-reach, -reach, line.length() + 2 * reach, 2 * reach), reach, reach);
    painter.restore();
}

} // namespace lirafon
