import QtQuick
import QtQuick.Shapes
import Lirafon.Core
import Lirafon.Widgets

// A placeholder box with a highlight running across it: the unit of every loading skeleton.
Item {
    id: box
    objectName: "cvShimmerBox"

    property real radius: 0
    property bool circle: false

    readonly property color baseColor: CvThemeContext.palette.surface
    readonly property color highlightColor: CvThemeContext.palette.isDark ? Qt.alpha(CvThemeContext.palette.border, 0.35)
                                                                          : Qt.alpha(CvThemeContext.palette.shadow, 0.75)
    readonly property real _r: Math.max(0, Math.min(circle ? 999 : radius, width / 2, height / 2))
    property real _phase

    NumberAnimation on _phase {
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
        running: box.visible
    }

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: box.width * (3 * box._phase - 1.5)
                y1: 0
                x2: x1 + box.width
                y2: 0
                GradientStop { position: 0; color: box.baseColor }
                GradientStop { position: 0.5; color: Qt.tint(box.baseColor, box.highlightColor) }
                GradientStop { position: 1; color: box.baseColor }
            }
            startX: box._r
            startY: 0
            PathLine { x: box.width - box._r; y: 0 }
            PathArc { x: box.width; y: box._r; radiusX: box._r; radiusY: box._r }
            PathLine { x: box.width; y: box.height - box._r }
            PathArc { x: box.width - box._r; y: box.height; radiusX: box._r; radiusY: box._r }
            PathLine { x: box._r; y: box.height }
            PathArc { x: 0; y: box.height - box._r; radiusX: box._r; radiusY: box._r }
            PathLine { x: 0; y: box._r }
            PathArc { x: box._r; y: 0; radiusX: box._r; radiusY: box._r }
        }
    }
}
