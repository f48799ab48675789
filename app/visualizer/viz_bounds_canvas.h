// A canvas that draws nothing and measures what the painter canvas would light: the view repaints
// only that part of itself, and what the frame before lit.
#pragma once

#include "viz_canvas.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <optional>

namespace lirafon {

class VizBoundsCanvas : public VizCanvas {
public:
    explicit VizBoundsCanvas(QSizeF size);

    // The lit part, within the canvas; empty when nothing was drawn.
    QRectF lit() const;

    void beginBlurLayer(double blur) override;
    void endBlurLayer() override;
    void save() override;
    void restore() override;
    void translate(QPointF offset) override;
    void scale(double sx, double sy) override;
    void fillAll(const QBrush& brush) override;
    void fillCircle(QPointF centre, double radius, const QBrush& brush, double blur) override;
    void strokeCircle(QPointF centre, double radius, double width, const QColor& colour, double blur) override;
    void drawLine(QPointF from, QPointF to, double width, const QColor& colour, double blur) override;

private:
    struct Layer {
        double blur = 0;
        QRectF lit;
    };

    // Adds a rectangle of the current coordinates.
    void add(const QRectF& rect);
    void addAround(QPointF centre, double reach);

    QRectF m_canvas;
    QTransform m_transform;
    QList<QTransform> m_saved;
    std::optional<Layer> m_layer;
    QRectF m_lit;
};

} // namespace lirafon
