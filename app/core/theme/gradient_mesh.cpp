#include "gradient_mesh.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace lirafon {

namespace {

// Segments of a quarter circle: enough that a corner of the largest radius in use (a round
// button's) looks round, few enough for a small one.
int cornerSegments(qreal radius)
{
    return std::clamp(int(std::ceil(radius / 3)), 2, 16);
}

// The outline of the box, clockwise from the top edge, as a convex polygon.
QList<QPointF> outline(const QSizeF& size, qreal radius)
{
    const qreal r = std::clamp(radius, qreal(0), std::min(size.width(), size.height()) / 2);
    if (r <= 0)
        return {QPointF(0, 0), QPointF(size.width(), 0), QPointF(size.width(), size.height()), QPointF(0, size.height())};
    const QPointF centres[] = {QPointF(size.width() - r, r), QPointF(size.width() - r, size.height() - r),
                               QPointF(r, size.height() - r), QPointF(r, r)};
    const int segments = cornerSegments(r);
    QList<QPointF> points;
    points.reserve(4 * (segments + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // Each corner's arc sweeps a quarter turn, starting straight up from the top-right one.
        const qreal start = -M_PI / 2 + corner * M_PI / 2;
        for (int step = 0; step <= segments; ++step) {
            const qreal angle = start + step * (M_PI / 2) / segments;
            points.append(centres[corner] + QPointF(r * std::cos(angle), r * std::sin(angle)));
        }
    }
    return points;
}

// The part of a convex polygon where `position(point) * side >= limit * side` (side 1 keeps what
// lies beyond the limit, -1 what lies before it).
template <typename Position>
QList<QPointF> clipped(const QList<QPointF>& polygon, const Position& position, qreal limit, int side)
{
    QList<QPointF> kept;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& from = polygon[i];
        const QPointF& to = polygon[(i + 1) % polygon.size()];
        const qreal a = (position(from) - limit) * side;
        const qreal b = (position(to) - limit) * side;
        if (a >= 0)
            kept.append(from);
        if ((a < 0) != (b < 0))
            kept.append(from + (to - from) * (a / (a - b)));
    }
    return kept;
}

} // namespace

qreal gradientPosition(const CvLinearGradient& gradient, const QSizeF& size, const QPointF& point)
{
    const QPointF begin(size.width() * gradient.begin.x(), size.height() * gradient.begin.y());
    const QPointF end(size.width() * gradient.end.x(), size.height() * gradient.end.y());
    const QPointF along = end - begin;
    const qreal length = QPointF::dotProduct(along, along);
    return length > 0 ? QPointF::dotProduct(point - begin, along) / length : 0;
}

QColor gradientColorAt(const CvLinearGradient& gradient, qreal position)
{
    const qsizetype last = gradient.colors.size() - 1;
    if (last < 0)
        return {};
    if (last == 0 || position <= 0)
        return gradient.colors.first();
    if (position >= 1)
        return gradient.colors.last();
    const qreal scaled = position * last;
    const qsizetype below = std::min(qsizetype(scaled), last - 1);
    const qreal f = scaled - below;
    const QColor& a = gradient.colors[below];
    const QColor& b = gradient.colors[below + 1];
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
                            a.blueF() + (b.blueF() - a.blueF()) * f, a.alphaF() + (b.alphaF() - a.alphaF()) * f);
}

QList<GradientVertex> gradientTriangles(const CvLinearGradient& gradient, const QSizeF& size, qreal radius)
{
    if (size.isEmpty() || gradient.colors.isEmpty())
        return {};
    const auto position = [&](const QPointF& point) { return gradientPosition(gradient, size, point); };
    const QList<QPointF> box = outline(size, radius);
    // Cut at every stop, so that between two cuts the colour changes along one straight blend (or,
    // before the first stop and past the last, not at all). One colour needs no cut.
    QList<qreal> cuts;
    const qsizetype last = gradient.colors.size() - 1;
    for (qsizetype stop = 0; last > 0 && stop <= last; ++stop)
        cuts.append(qreal(stop) / last);
    QList<GradientVertex> triangles;
    for (qsizetype piece = 0; piece <= cuts.size(); ++piece) {
        QList<QPointF> part = box;
        if (piece > 0)
            part = clipped(part, position, cuts[piece - 1], 1);
        if (piece < cuts.size())
            part = clipped(part, position, cuts[piece], -1);
        for (qsizetype i = 1; i + 1 < part.size(); ++i) {
            for (const QPointF& corner : {part[0], part[i], part[i + 1]})
                triangles.append({corner, gradientColorAt(gradient, position(corner))});
        }
    }
    return triangles;
}

} // namespace lirafon
