// A box filled with a brush by the software renderer's own painter, so that no picture of the fill
// is kept or copied: the node of the client's gradient items under that renderer.
#pragma once

#include <QBrush>
#include <QSGRenderNode>
#include <QSizeF>

class QQuickWindow;

namespace lirafon {

class PaintedFillNode final : public QSGRenderNode {
public:
    explicit PaintedFillNode(QQuickWindow* window);

    // A box of `size` at the item's origin, its corners rounded by `radius` when above 0.
    void set(const QBrush& brush, const QSizeF& size, qreal radius = 0);

    void render(const RenderState* state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return QRectF(QPointF(0, 0), m_size); }

private:
    QQuickWindow* m_window;
    QSizeF m_size;
    qreal m_radius = 0;
    QBrush m_brush;
};

} // namespace lirafon
