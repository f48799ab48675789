import QtQuick
import Lirafon.Core
import Lirafon.Widgets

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

    ShimmerShade {
        id: shade
        phase: box._phase
        baseColor: box.baseColor
        highlightColor: box.highlightColor
    }

    radius: circle ? Math.min(width, height) / 2 : 0
    color: baseColor
    // Gradient stops must lie within the box, so the ends are clamped and given the colour the
    // unclamped gradient has there.
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: shade.firstColor }
        GradientStop { position: shade.start; color: shade.startColor }
        GradientStop { position: shade.middle; color: shade.middleColor }
        GradientStop { position: shade.end; color: shade.endColor }
        GradientStop { position: 1; color: shade.lastColor }
    }

    NumberAnimation on _phase {
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
        running: box.visible
    }
}
