// The visualizer's canvas over a QPainter. QPainter has no blur mask: a blurred dot is a cached
// Gaussian sprite drawn at its own size, a blurred ring or line a gradient with a Gaussian
// profile, and a blurred layer is painted at a quarter of its size, box-blurred three times and
// scaled up smoothly.
#pragma once

#include "viz_canvas.h"

#include <QCache>
#include <QImage>
#include <QPainter>

#include <memory>

namespace lirafon {

// Blurred dots by radius, blur and colour, kept from frame to frame.
class GlowSprites {
public:
    GlowSprites();
    // The sprite and the offset of its top left corner from the dot's centre.
    QImage sprite(double radius, double blur, QRgb colour, QPointF* offset);

private:
    // The least recently drawn go first.
    QCache<quint64, QImage> m_sprites;
};

class PainterVizCanvas : public VizCanvas {
public:
    PainterVizCanvas(QPainter& painter, QSize size, GlowSprites& sprites);
    ~PainterVizCanvas() override;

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
        QImage image;
        std::unique_ptr<QPainter> painter;
        double blur = 0;
    };

    QPainter& current();

    QPainter& m_painter;
    QSize m_size;
    GlowSprites& m_sprites;
    std::unique_ptr<Layer> m_layer;
};

} // namespace lirafon
