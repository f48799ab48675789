import QtQuick
import QtQuick.Shapes
import Lirafon.Core

// Fills its box with a linear gradient of the theme (a CvLinearGradient, such as
// CvThemeContext.palette.brandGradient) through all its colours, evenly spaced, with optionally
// rounded corners. The gradient runs between physical corners: it is not mirrored for
// right-to-left text.
Shape {
    id: fill

    property var gradient: CvThemeContext.palette.brandGradient
    property real radius: 0

    readonly property real _r: Math.max(0, Math.min(radius, width / 2, height / 2))
    // A shape gradient's stops are fixed once it is drawn, so a new list of colours makes a new one.
    property LinearGradient _shapeGradient: null

    function _build() {
        const colours = fill.gradient.colors;
        const made = shapeGradientMaker.createObject(fill);
        made.stops = colours.map((colour, i) => stopMaker.createObject(made, {
            position: colours.length > 1 ? i / (colours.length - 1) : 0,
            color: colour
        }));
        const old = fill._shapeGradient;
        fill._shapeGradient = made;
        if (old)
            old.destroy();
    }

    onGradientChanged: _build()
    // Setting the gradient while the fill is made has built it already, unless nothing was set.
    Component.onCompleted: {
        if (!fill._shapeGradient)
            fill._build();
    }

    Component {
        id: stopMaker
        GradientStop {}
    }
    Component {
        id: shapeGradientMaker
        // qmllint disable unqualified
        LinearGradient {
            x1: fill.width * fill.gradient.begin.x
            y1: fill.height * fill.gradient.begin.y
            x2: fill.width * fill.gradient.end.x
            y2: fill.height * fill.gradient.end.y
        }
        // qmllint enable unqualified
    }

    ShapePath {
        strokeWidth: -1
        fillGradient: fill._shapeGradient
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
