// A linear gradient of the theme over a box with rounded corners as triangles with a colour at
// each corner, for renderers that draw geometry (OpenGL and the like): the box is cut along the
// lines through the gradient's stops, so that each piece blends between two stops only and the
// colours the triangles blend between their corners are exactly those of the gradient.
#pragma once

#include "cv_palette.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>

namespace lirafon {

struct GradientVertex {
    QPointF position;
    QColor color;
};

// Where a point of a box of that size stands along the gradient: 0 at its begin, 1 at its end,
// measured across the line between the two as a painter's linear gradient measures it.
qreal gradientPosition(const CvLinearGradient& gradient, const QSizeF& size, const QPointF& point);
// The gradient's colour at that position, the stops evenly spaced and the end colours held
// beyond them.
QColor gradientColorAt(const CvLinearGradient& gradient, qreal position);
// Triangles (three vertices each) covering the box of that size with its corners rounded to
// `radius` (held to half the shorter side); none for an empty box or a gradient without colours.
QList<GradientVertex> gradientTriangles(const CvLinearGradient& gradient, const QSizeF& size, qreal radius);

} // namespace lirafon
