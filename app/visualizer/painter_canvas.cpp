#include "painter_canvas.h"

#include "viz_extent.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace lirafon {

using namespace vizextent;

namespace {

constexpr qsizetype kMostSprites = 1024;

template<class Gradient>
void setGaussianStops(Gradient& gradient, const QColor& colour, double peak, double from, double to)
{
    constexpr int kSteps = 9;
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
// sqrt(radius × (radius + 1)). Beyond the edges the edge pixels continue.
void boxBlur(QImage& image, int radius)
{
    if (radius < 1)
        return;
    const int width = image.width();
    const int height = image.height();
    QRgb* const pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    const int span = 2 * radius + 1;
    // Sums of up to 255 × span, divided by span as a multiplication in 16-bit fixed point.
    const quint32 reciprocal = ((1u << 16) + quint32(radius)) / quint32(span);
    const auto mean = [reciprocal](quint32 sum) { return int((sum * reciprocal + (1u << 15)) >> 16); };
    // A line with `radius` copies of its edge pixels on either side.
    std::vector<QRgb> line(std::max(width, height) + 2 * radius);
    // One pass along `count` lines of `length` pixels, the lines `lineStep` apart and their pixels
    // `step` apart.
    const auto pass = [&](int count, int length, qsizetype lineStep, qsizetype step) {
        for (int l = 0; l < count; ++l) {
            QRgb* const first = pixels + l * lineStep;
            for (int i = 0; i < length; ++i)
                line[radius + i] = first[i * step];
            std::fill_n(line.begin(), radius, line[radius]);
            std::fill_n(line.begin() + radius + length, radius, line[radius + length - 1]);
            quint32 alpha = 0, red = 0, green = 0, blue = 0;
            for (int i = 0; i < span - 1; ++i) {
                alpha += qAlpha(line[i]);
                red += qRed(line[i]);
                green += qGreen(line[i]);
                blue += qBlue(line[i]);
            }
            for (int i = 0; i < length; ++i) {
                const QRgb entering = line[i + span - 1];
                alpha += qAlpha(entering);
                red += qRed(entering);
                green += qGreen(entering);
                blue += qBlue(entering);
                first[i * step] = qRgba(mean(red), mean(green), mean(blue), mean(alpha));
                const QRgb leaving = line[i];
                alpha -= qAlpha(leaving);
                red -= qRed(leaving);
                green -= qGreen(leaving);
                blue -= qBlue(leaving);
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(height, width, stride, 1);
        pass(width, height, 1, stride);
    }
}

// Light that has faded to nothing at a shape's edge gains nothing from antialiasing there, and an
// antialiased fill hands its spans to the painter's thread pool, which costs a small shape more
// than the fill itself.
class SoftEdges {
public:
    explicit SoftEdges(QPainter& painter)
        : m_painter(painter)
        , m_antialiased(painter.testRenderHint(QPainter::Antialiasing))
    {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
    ~SoftEdges() { m_painter.setRenderHint(QPainter::Antialiasing, m_antialiased); }
    Q_DISABLE_COPY_MOVE(SoftEdges)

private:
    QPainter& m_painter;
    bool m_antialiased;
};

} // namespace

GlowSprites::GlowSprites()
    : m_sprites(kMostSprites)
{
}

QImage GlowSprites::sprite(double radius, double blur, QRgb colour, QPointF* offset)
{
    // Half-pixel steps of size and sixteen steps of each colour channel keep the cache small.
    const quint64 halfRadius = quint64(std::lround(radius * 2));
    const quint64 halfBlur = quint64(std::lround(blur * 2));
    const quint64 key = (halfRadius << 40) | (halfBlur << 20) | (quint64(qRed(colour) >> 4) << 8)
                        | (quint64(qGreen(colour) >> 4) << 4) | quint64(qBlue(colour) >> 4);
    const double reach = spriteReach(halfRadius / 2.0, halfBlur / 2.0);
    *offset = QPointF(-reach, -reach);
    if (const QImage* found = m_sprites.object(key))
        return *found;
    // A dot narrower than its blur becomes a Gaussian holding the same light, π r², spread over
    // blur² + r² / 4: exact enough for glows, and cheap to make when a particle field asks for a
    // hundred new sprites in one frame as the music brightens them all at once.
    const double dotRadius = halfRadius / 2.0;
    const double deviation = std::hypot(halfBlur / 2.0, dotRadius / 2);
    const double peak = deviation > 0 ? std::min(1.0, dotRadius * dotRadius / (2 * deviation * deviation)) : 1.0;
    const int side = int(std::ceil(2 * reach));
    std::vector<double> across(side);
    for (int i = 0; i < side; ++i) {
        const double x = i + 0.5 - reach;
        across[i] = deviation > 0 ? std::exp(-x * x / (2 * deviation * deviation)) : double(std::abs(x) <= dotRadius);
    }
    // The middle of the colour's step.
    const int red = (qRed(colour) & 0xF0) | 0x08;
    const int green = (qGreen(colour) & 0xF0) | 0x08;
    const int blue = (qBlue(colour) & 0xF0) | 0x08;
    QImage dot(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(dot.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double alpha = peak * across[y] * across[x];
            line[x] = qRgba(int(red * alpha + 0.5), int(green * alpha + 0.5), int(blue * alpha + 0.5), int(255 * alpha + 0.5));
        }
    }
    m_sprites.insert(key, new QImage(dot));
    return dot;
}

PainterVizCanvas::PainterVizCanvas(QPainter& painter, QSize size, GlowSprites& sprites)
    : m_painter(painter)
    , m_size(size)
    , m_sprites(sprites)
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setCompositionMode(QPainter::CompositionMode_Plus);
    m_painter.setPen(Qt::NoPen);
}

PainterVizCanvas::~PainterVizCanvas() = default;

QPainter& PainterVizCanvas::current()
{
    return m_layer ? *m_layer->painter : m_painter;
}

void PainterVizCanvas::beginBlurLayer(double blur)
{
    m_layer = std::make_unique<Layer>();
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
    boxBlur(m_layer->image, boxRadius(m_layer->blur / kLayerDivisor));
    m_painter.save();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_layer->image.size() * kLayerDivisor)), m_layer->image);
    m_painter.restore();
    m_layer.reset();
}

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
    const SoftEdges soft(current());
    current().fillRect(litArea(brush, QRectF(QPointF(0, 0), QSizeF(m_size))), brush);
}

void PainterVizCanvas::fillCircle(QPointF centre, double radius, const QBrush& brush, double blur)
{
    QPainter& painter = current();
    if (blur > 0 && brush.style() == Qt::SolidPattern) {
        QPointF offset;
        const QImage sprite = m_sprites.sprite(radius, blur, brush.color().rgb(), &offset);
        painter.setOpacity(brush.color().alphaF());
        painter.drawImage(centre + offset, sprite);
        painter.setOpacity(1);
        return;
    }
    const double reach = discReach(radius, blur);
    if (blur > 0 && brush.gradient() && brush.gradient()->type() == QGradient::RadialGradient) {
        const auto* radial = static_cast<const QRadialGradient*>(brush.gradient());
        QRadialGradient widened(radial->center(), radial->radius() * reach / radius);
        widened.setStops(radial->stops());
        painter.setBrush(widened);
    } else {
        painter.setBrush(brush);
    }
    std::optional<SoftEdges> soft;
    if (fadesOut(brush))
        soft.emplace(painter);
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
    const double outer = ringReach(radius, width, blur);
    const double inner = radius - (outer - radius);
    QRadialGradient ring(centre, outer);
    setGaussianStops(ring, colour, spread.peak, inner / outer, 1);
    // Only the band between the two circles is lit.
    QPainterPath band;
    band.addEllipse(centre, outer, outer);
    if (inner > 0)
        band.addEllipse(centre, inner, inner);
    const SoftEdges soft(painter);
    painter.fillPath(band, ring);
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
    const double reach = lineReach(width, blur);
    painter.save();
    painter.translate(from);
    painter.rotate(-line.angle());
    QLinearGradient across(0, -reach, 0, reach);
    setGaussianStops(across, colour, spread.peak, 0, 1);
    painter.setBrush(across);
    // The light has faded out along the sides; the round ends are drawn with the same plain edge.
    const SoftEdges soft(painter);
    painter.drawRoundedRect(QRectF(-reach, -reach, line.length() + 2 * reach, 2 * reach), reach, reach);
    painter.restore();
}

} // namespace lirafon
