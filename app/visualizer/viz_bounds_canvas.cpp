/*
 * Follows the same drawing calls as a real canvas but keeps only a growing bounding rectangle.
 * Each shape becomes a rectangle in current coordinates, which add() maps through the transform
 * into the open blur layer, or straight into the total. Closing a layer widens its rectangle by
 * the blur and joins it to the total.
 */
#include "viz_bounds_canvas.h"

#include "viz_extent.h"

namespace lirafon {

namespace {

// Antialiasing and the rounding of sprite sizes reach a little beyond the shapes themselves.
constexpr double kMargin = 2;

} // namespace

using namespace vizextent;

VizBoundsCanvas::VizBoundsCanvas(QSizeF size)
    : m_canvas(QPointF(0, 0), size)
{
}

QRectF VizBoundsCanvas::lit() const
{
    return m_lit & m_canvas;
}

void VizBoundsCanvas::beginBlurLayer(double blur)
{
    m_layer = Layer{blur, {}};
}

void VizBoundsCanvas::endBlurLayer()
{
    if (!m_layer)
        return;
    // An empty layer is skipped, since widening its null rectangle would light an area around the
    // origin.
    if (!m_layer->lit.isEmpty()) {
        const double reach = layerReach(m_layer->blur);
        m_lit |= m_layer->lit.adjusted(-reach, -reach, reach, reach);
    }
    m_layer.reset();
}

void VizBoundsCanvas::save()
{
    m_saved.append(m_transform);
}

void VizBoundsCanvas::restore()
{
    if (!m_saved.isEmpty())
        m_transform = m_saved.takeLast();
}

void VizBoundsCanvas::translate(QPointF offset)
{
    m_transform.translate(offset.x(), offset.y());
}

void VizBoundsCanvas::scale(double sx, double sy)
{
    m_transform.scale(sx, sy);
}

void VizBoundsCanvas::fillAll(const QBrush& brush)
{
    add(litArea(brush, m_canvas));
}

void VizBoundsCanvas::fillCircle(QPointF centre, double radius, const QBrush& brush, double blur)
{
    // Solid blurred dots reach further than gradient ones: radius 10 with blur 4 gives 23 against
    // 14.
    const bool sprite = blur > 0 && brush.style() == Qt::SolidPattern;
    addAround(centre, sprite ? spriteReach(radius, blur) : discReach(radius, blur));
}

void VizBoundsCanvas::strokeCircle(QPointF centre, double radius, double width, const QColor&, double blur)
{
    addAround(centre, ringReach(radius, width, blur));
}

void VizBoundsCanvas::drawLine(QPointF from, QPointF to, double width, const QColor&, double blur)
{
    // Normalized first, as a line running left or up has a negative size that the reach would not
    // widen outwards.
    const double reach = lineReach(width, blur);
    add(QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach));
}

void VizBoundsCanvas::addAround(QPointF centre, double reach)
{
    add(QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)));
}

void VizBoundsCanvas::add(const QRectF& rect)
{
    // The margin follows the mapping, so it stays in canvas pixels at any scale.
    const QRectF mapped = m_transform.mapRect(rect).adjusted(-kMargin, -kMargin, kMargin, kMargin);
    QRectF& lit = m_layer ? m_layer->lit : m_lit;
    lit |= mapped;
}

} // namespace lirafon
