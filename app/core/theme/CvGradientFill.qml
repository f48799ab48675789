import QtQuick
import QtQuick.Shapes
import Lirafon.Core

// Fills its box with a linear gradient of the theme (a CvLinearGradient, such as
// CvThemeContext.palette.brandGradient) from its first to its last colour, with optionally rounded
// corners. The gradient runs between physical corners: it is not mirrored for right-to-left text.
Shape {
    id: fill

    property var gradient: CvThemeContext.palette.brandGradient
    property real radius: 0

    readonly property real _r: Math.max(0, Math.min(radius, width / 2, height / 2))

    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: fill.width * fill.gradient.begin.x
            y1: fill.height * fill.gradient.begin.y
            x2: fill.width * fill.gradient.end.x
            y2: fill.height * fill.gradient.end.y
            GradientStop { position: 0; color: fill.gradient.colors[0] }
            GradientStop { position: 1; color: fill.gradient.colors[fill.gradient.colors.length - 1] }
        }
        startX: fill._r
        startY: 0
        PathLine { x: fill.width - fill._r; y: 0 }
        PathArc { x: fill.width; y: fill._r; radiusX: fill._r; radiusY: fill._r }
        PathLine { x: fill.width; y: fill.height - fill._r }
        PathArc { x: fill.width - fill._r; y: fill.height; radiusX: fill._r; radiusY: fill._r }
        PathLine { x: fill._r; y: fill.height }
        PathArc { x: 0; y: fill.height - fill._r; radiusX: fill._r; radiusY: fill._r }
        PathLine { x: 0; y: fill._r }
        PathArc { x: fill._r; y: 0; radiusX: fill._r; radiusY: fill._r }
    }
}
