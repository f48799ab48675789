#include "viz_extent.h"

#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lirafon::vizextent {

Spread spreadOf(double width, double blur)
{
    const double deviation = std::sqrt(blur * blur + width * width / 12);
    return {deviation, std::min(1.0, width / (deviation * std::sqrt(2 * std::numbers::pi)))};
}

double spriteReach(double radius, double blur)
{
    return radius + 3 * blur + 1;
}

double discReach(double radius, double blur)
{
    return blur > 0 ? radius + blur : radius;
}

double ringReach(double radius, double width, double blur)
{
    return blur > 0 ? radius + 3 * spreadOf(width, blur).deviation : radius + width / 2;
}

double lineReach(double width, double blur)
{
    return blur > 0 ? 3 * spreadOf(width, blur).deviation : width / 2;
}

// A box of radius r passed three times has a deviation of about sqrt(r × (r + 1)).
int boxRadius(double deviation)
{
    return int(std::lround((std::sqrt(4 * deviation * deviation + 1) - 1) / 2));
}

// Three box passes each reach the box's radius; the layer's rounding to its own pixels and the
// smooth scaling up each reach one layer pixel more.
double layerReach(double blur)
{
    return (3 * boxRadius(blur / kLayerDivisor) + 2) * kLayerDivisor;
}

bool fadesOut(const QBrush& brush)
{
    const QGradient* gradient = brush.gradient();
    return gradient && gradient->spread() == QGradient::PadSpread && !gradient->stops().isEmpty()
           && gradient->stops().constLast().second.alpha() == 0;
}

QRectF litArea(const QBrush& brush, const QRectF& canvas)
{
    const QGradient* gradient = brush.gradient();
    if (!fadesOut(brush) || gradient->type() != QGradient::RadialGradient || gradient->coordinateMode() != QGradient::LogicalMode)
        return canvas;
    const auto* radial = static_cast<const QRadialGradient*>(gradient);
    const double radius = radial->radius();
    return canvas & QRectF(radial->center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
}

} // namespace lirafon::vizextent
