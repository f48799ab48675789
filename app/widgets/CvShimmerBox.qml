import QtQuick
import Lirafon.Core

// A placeholder box with a highlight running across it: the unit of every loading skeleton.
// One rounded rectangle with a moving horizontal gradient, which the scene graph draws as a few
// coloured vertices: no path geometry per box.
Rectangle {
    id: box
    objectName: "cvShimmerBox"

    property bool circle: false

    readonly property color baseColor: CvThemeContext.palette.surface
    readonly property color highlightColor: CvThemeContext.palette.isDark ? Qt.alpha(CvThemeContext.palette.border, 0.35)
                                                                          : Qt.alpha(CvThemeContext.palette.shadow, 0.75)
    // The highlight's centre runs from half a box before the start to half a box past the end.
    property real _phase
    readonly property real _centre: 3 * _phase - 1
    readonly property real _halfWidth: 0.5

    // The colour at position x of the box: the highlight fades linearly to the base colour at half
    // a box from its centre. Gradient stops must lie within the box, so the ends are clamped and
    // given the colour the unclamped gradient has there.
    function _shade(x) {
        const strength = Math.max(0, 1 - Math.abs(x - _centre) / _halfWidth);
        return Qt.tint(baseColor, Qt.alpha(highlightColor, highlightColor.a * strength));
    }
    function _within(x) {
        return Math.max(0, Math.min(1, x));
    }
    readonly property real _start: _within(_centre - _halfWidth)
    readonly property real _middle: _within(_centre)
    readonly property real _end: _within(_centre + _halfWidth)

    radius: circle ? Math.min(width, height) / 2 : 0
    color: baseColor
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: box._shade(0) }
        GradientStop { position: box._start; color: box._shade(box._start) }
        GradientStop { position: box._middle; color: box._shade(box._middle) }
        GradientStop { position: box._end; color: box._shade(box._end) }
        GradientStop { position: 1; color: box._shade(1) }
    }

    NumberAnimation on _phase {
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
        running: box.visible
    }
}
