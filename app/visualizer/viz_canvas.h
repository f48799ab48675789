// What the visualizer's painters draw on. Every shape adds its light to what lies beneath. A blur
// is a Gaussian of that standard deviation in pixels, 0 for a sharp shape.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPointF>

namespace lirafon {

class VizCanvas {
public:
    virtual ~VizCanvas() = default;

    // Shapes drawn until endBlurLayer() are blurred together as one picture when it closes.
    virtual void beginBlurLayer(double blur) = 0;
    virtual void endBlurLayer() = 0;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(QPointF offset) = 0;
    virtual void scale(double sx, double sy) = 0;

    virtual void fillAll(const QBrush& brush) = 0;
    virtual void fillCircle(QPointF centre, double radius, const QBrush& brush, double blur) = 0;
    virtual void strokeCircle(QPointF centre, double radius, double width, const QColor& colour, double blur) = 0;
    // A line with round caps.
    virtual void drawLine(QPointF from, QPointF to, double width, const QColor& colour, double blur) = 0;
};

} // namespace lirafon
