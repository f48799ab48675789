// Fills its box with a linear gradient of the theme (a CvLinearGradient, such as
// CvThemeContext.palette.brandGradient, or an object with the same fields), through all its
// colours evenly spaced, with optionally rounded corners; the brand gradient of the theme in
// effect until another is set. The gradient runs between physical corners: it is not mirrored
// for right-to-left text.
//
// One item with one node rather than a path shape: a shape makes a dozen objects and a gradient
// in JavaScript per fill. The software renderer paints it with its painter, straight into the
// frame; the others draw triangles with a colour at each corner (see gradient_mesh.h).
#pragma once

#include "cv_palette.h"

#include <QQuickItem>
#include <QVariant>

#include <optional>

namespace lirafon {

class GradientFill : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CvGradientFill)
    Q_PROPERTY(QVariant gradient READ gradientValue WRITE setGradient NOTIFY gradientChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit GradientFill(QQuickItem* parent = nullptr);

    // The gradient drawn: the one set, else the theme's brand gradient.
    CvLinearGradient gradient() const;
    QVariant gradientValue() const { return QVariant::fromValue(gradient()); }
    // Anything but a gradient or an object of its fields draws nothing.
    void setGradient(const QVariant& gradient);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

signals:
    void gradientChanged();
    void radiusChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    std::optional<CvLinearGradient> m_gradient;
    qreal m_radius = 0;
};

} // namespace lirafon
