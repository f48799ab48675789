/*
 * Paints an item with a linear gradient inside a box of a given corner radius. A gradient that was
 * set is drawn as given; without one the item follows the theme's brand gradient and repaints when
 * the theme changes. Setters and size changes only ask for an update; updatePaintNode then builds
 * or refills the node, a painted brush under the software renderer and a mesh of coloured
 * triangles otherwise.
 */
#include "gradient_fill.h"

#include "cv_theme_context.h"
#include "gradient_mesh.h"
#include "painted_fill_node.h"

#include <QJSValue>
#include <QLinearGradient>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>

#include <algorithm>

namespace lirafon {

namespace {

std::optional<CvLinearGradient> readGradient(const QVariant& value)
{
    // An invalid variant, such as undefined from QML, clears the gradient and puts the item back
    // on the theme's.
    if (!value.isValid())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<CvLinearGradient>())
        return value.value<CvLinearGradient>();
    // A JavaScript object is unwrapped to a map first. Missing points come out as (0, 0) and
    // missing colours as an empty list, for which nothing is drawn.
    const QVariant plain = value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    const QVariantMap fields = plain.toMap();
    CvLinearGradient gradient;
    gradient.begin = fields.value(QStringLiteral("begin")).toPointF();
    gradient.end = fields.value(QStringLiteral("end")).toPointF();
    for (const QVariant& colour : fields.value(QStringLiteral("colors")).toList())
        gradient.colors.append(colour.value<QColor>());
    return gradient;
}

// The software renderer's fill: the gradient stretched over the box, its colours evenly spaced.
QBrush gradientBrush(const CvLinearGradient& gradient, const QSizeF& size)
{
    QLinearGradient fill(QPointF(size.width() * gradient.begin.x(), size.height() * gradient.begin.y()),
                         QPointF(size.width() * gradient.end.x(), size.height() * gradient.end.y()));
    const qsizetype last = gradient.colors.size() - 1;
    // Three colours land at 0, 0.5 and 1; a single one goes to 0, which avoids a division by zero.
    for (qsizetype i = 0; i <= last; ++i)
        fill.setColorAt(last > 0 ? qreal(i) / qreal(last) : 0, gradient.colors[i]);
    return last >= 0 ? QBrush(fill) : QBrush();
}

// The node of the renderers that draw geometry.
class MeshGradient final : public QSGGeometryNode {
public:
    MeshGradient()
        : m_geometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0)
    {
        m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
        // Geometry and material are members, so the node is not given ownership of them; they go
        // when it does.
        setGeometry(&m_geometry);
        setMaterial(&m_material);
    }

    void set(const CvLinearGradient& gradient, const QSizeF& size, qreal radius)
    {
        const QList<GradientVertex> triangles = gradientTriangles(gradient, size, radius);
        m_geometry.allocate(int(triangles.size()));
        QSGGeometry::ColoredPoint2D* vertex = m_geometry.vertexDataAsColoredPoint2D();
        for (const GradientVertex& corner : triangles) {
            // The material takes colours premultiplied by their alpha.
            const QColor c = corner.color;
            // Red 200 at alpha 128 becomes 200 * 128 / 255 = 100.
            const auto channel = [&c](int value) { return uchar(value * c.alpha() / 255); };
            (vertex++)->set(float(corner.position.x()), float(corner.position.y()), channel(c.red()),
                            channel(c.green()), channel(c.blue()), uchar(c.alpha()));
        }
        // The vertices were rewritten in place, so the renderer has to be told to take them up
        // again.
        markDirty(DirtyGeometry);
    }

private:
    QSGGeometry m_geometry;
    QSGVertexColorMaterial m_material;
};

} // namespace

GradientFill::GradientFill(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(&CvThemeContext::instance(), &CvThemeContext::themeChanged, this, [this] {
        if (m_gradient)
            return;
        emit gradientChanged();
        update();
    });
}

CvLinearGradient GradientFill::gradient() const
{
    return m_gradient ? *m_gradient : CvThemeContext::instance().palette().brandGradient();
}

void GradientFill::setGradient(const QVariant& value)
{
    const std::optional<CvLinearGradient> gradient = readGradient(value);
    // Two absent gradients count as equal, so clearing twice emits nothing.
    if (gradient == m_gradient)
        return;
    m_gradient = gradient;
    emit gradientChanged();
    update();
}

void GradientFill::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void GradientFill::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone needs no new vertices, as they are relative to the item.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* GradientFill::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    // With a threaded render loop this runs on the render thread while the GUI thread waits, so
    // the item's and the theme's state can be read here.
    const QSizeF size = this->size();
    const CvLinearGradient drawn = gradient();
    if (size.isEmpty() || drawn.colors.isEmpty()) {
        // Returning null does not free the old node, so it is deleted first.
        delete node;
        return nullptr;
    }
    // A box of 200 x 100 limits the radius to 50, where the short sides become half circles.
    const qreal radius = std::clamp(m_radius, qreal(0), std::min(size.width(), size.height()) / 2);
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        // The cast relies on an existing node having come from this same branch in an earlier
        // call.
        auto* painted = node ? static_cast<PaintedFillNode*>(node) : new PaintedFillNode(window());
        painted->set(gradientBrush(drawn, size), size, radius);
        return painted;
    }
    auto* mesh = node ? static_cast<MeshGradient*>(node) : new MeshGradient();
    mesh->set(drawn, size, radius);
    return mesh;
}

} // namespace lirafon
