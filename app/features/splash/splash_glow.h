// The soft glow behind the splash's brand: a radial gradient from the box's centre to the circle
// inscribed in it, through colours at positions along the radius (0 the centre, 1 the circle), the
// last colour held beyond. Colours are blended premultiplied by their alpha, as a painter's
// gradient is.
//
// One item rather than a path shape, whose module and plug-in the splash would load before its
// first frame for this glow alone. The software renderer paints it with its painter, straight into
// the frame; the others draw a picture of it painted once for its size and colours.
#pragma once

#include <QColor>
#include <QList>
#include <QQuickItem>

namespace lirafon {

class SplashGlow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(QList<qreal> positions READ positions WRITE setPositions NOTIFY positionsChanged)

public:
    explicit SplashGlow(QQuickItem* parent = nullptr);

    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    // One position a colour; colours without one are not drawn.
    QList<qreal> positions() const { return m_positions; }
    void setPositions(const QList<qreal>& positions);

signals:
    void colorsChanged();
    void positionsChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    QList<QColor> m_colors;
    QList<qreal> m_positions;
    // The picture of the renderers that draw textures is out of date.
    bool m_pictureStale = true;
};

} // namespace lirafon
