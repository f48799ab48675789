/*
 * Turns colours and positions into a radial brush, and the brush into a scene graph node. Setters
 * and size changes mark the picture stale and ask for an update, upon which updatePaintNode builds
 * the brush again. The stale flag needs no lock, since Qt blocks the GUI thread while
 * updatePaintNode runs.
 */
#include "splash_glow.h"

#include "core/theme/painted_fill_node.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSGImageNode>
#include <QSGRendererInterface>

#include <algorithm>

namespace lirafon {

namespace {

// The glow over a box of `size` at the origin; no brush without a colour at a position.
QBrush glowBrush(const QList<QColor>& colors, const QList<qreal>& positions, const QSizeF& size)
{
    // The shorter list decides: three colours with two positions give two stops.
    const qsizetype stops = std::min(colors.size(), positions.size());
    if (stops == 0 || size.isEmpty())
        return {};
    const QPointF centre(size.width() / 2, size.height() / 2);
    // The shorter side sets the radius: a box of 300 by 200 gets its centre at (150, 100) and a
    // radius of 100.
    QRadialGradient gradient(centre, std::min(size.width(), size.height()) / 2);
    for (qsizetype i = 0; i < stops; ++i)
        gradient.setColorAt(std::clamp(positions[i], qreal(0), qreal(1)), colors[i]);
    return QBrush(gradient);
}

} // namespace

SplashGlow::SplashGlow(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void SplashGlow::setColors(const QList<QColor>& colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    m_pictureStale = true;
    emit colorsChanged();
    update();
}

void SplashGlow::setPositions(const QList<qreal>& positions)
{
    if (positions == m_positions)
        return;
    m_positions = positions;
    m_pictureStale = true;
    emit positionsChanged();
    update();
}

void SplashGlow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_pictureStale = true;
        update();
    }
}

QSGNode* SplashGlow::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    const QSizeF size = this->size();
    const QBrush brush = glowBrush(m_colors, m_positions, size);
    if (brush.style() == Qt::NoBrush) {
        // Returning null without the delete would leak the node, which is this function's to
        // dispose of once it is passed in.
        delete node;
        return nullptr;
    }
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        auto* painted = node ? static_cast<PaintedFillNode*>(node) : new PaintedFillNode(window());
        painted->set(brush, size);
        return painted;
    }
    auto* picture = static_cast<QSGImageNode*>(node);
    if (!picture) {
        picture = window()->createImageNode();
        picture->setOwnsTexture(true);
        picture->setFiltering(QSGTexture::Linear);
        // A new node has no texture, even if the flag was cleared for an earlier node.
        m_pictureStale = true;
    }
    if (m_pictureStale) {
        // Painted at the screen's pixels, so that the picture is shown one to one.
        const qreal ratio = window()->effectiveDevicePixelRatio();
        // An item of 100 by 50 at a ratio of 1.5 gives 150 by 75 pixels; the ratio set on the
        // image lets the painter go on in item units.
        QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(QRectF(QPointF(0, 0), size), brush);
        painter.end();
        picture->setTexture(window()->createTextureFromImage(image));
        m_pictureStale = false;
    }
    picture->setRect(QRectF(QPointF(0, 0), size));
    return picture;
}

} // namespace lirafon
