/*
 * Paints a rectangle or rounded rectangle with the painter that the window's software renderer
 * uses for the current frame. What set stores is read by render when the scene graph draws the
 * node, which supplies the transform, opacity and clip.
 */
#include "painted_fill_node.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace lirafon {

PaintedFillNode::PaintedFillNode(QQuickWindow* window)
    : m_window(window)
{
}

void PaintedFillNode::set(const QBrush& brush, const QSizeF& size, qreal radius)
{
    m_brush = brush;
    m_size = size;
    m_radius = radius;
    // Tells the scene graph that the node has to be drawn again with the new values.
    markDirty(DirtyMaterial);
}

void PaintedFillNode::render(const RenderState* state)
{
    auto* painter = static_cast<QPainter*>(
        m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
    // A renderer that does not draw with QPainter gives none, and then nothing is painted.
    if (!painter || m_brush.style() == Qt::NoBrush)
        return;
    // The clip is in the window's coordinates: set before the item's transform.
    if (const QRegion* clip = state->clipRegion(); clip && !clip->isEmpty())
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), m_size);
    if (m_radius <= 0) {
        painter->fillRect(box, m_brush);
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_brush);
    painter->drawRoundedRect(box, m_radius, m_radius);
}

} // namespace lirafon
