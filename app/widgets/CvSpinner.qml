import QtQuick
import QtQuick.Shapes

// A small turning arc that says "wait".
Item {
    id: spinner
    objectName: "cvSpinner"

    property color color: "white"
    property real strokeWidth: 2

    implicitWidth: 18
    implicitHeight: 18

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.width / 2
                centerY: spinner.height / 2
                radiusX: spinner.width / 2 - spinner.strokeWidth
                radiusY: spinner.height / 2 - spinner.strokeWidth
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
