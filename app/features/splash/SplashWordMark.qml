import QtQuick
import QtQuick.Shapes
import Lirafon.Core
import Lirafon.Splash

// The service's name in Poppins, painted with the brand gradient. The letters are drawn as a path,
// so the gradient shows with every renderer, the software one included.
Shape {
    id: mark
    objectName: "splashWordMark"

    property string text
    property var gradient: CvThemeContext.palette.brandGradient

    readonly property font _font: Qt.font({
        family: "Poppins",
        pixelSize: 44 * CvTextScale.factor,
        weight: Font.Bold,
        letterSpacing: -0.88,
        wordSpacing: 8
    })

    implicitWidth: Math.ceil(metrics.advanceWidth)
    implicitHeight: Math.ceil(fontMetrics.height)
    LayoutMirroring.enabled: false

    TextMetrics {
        id: metrics
        font: mark._font
        text: mark.text
    }
    FontMetrics {
        id: fontMetrics
        font: mark._font
    }

    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: mark.width * mark.gradient.begin.x
            y1: mark.height * mark.gradient.begin.y
            x2: mark.width * mark.gradient.end.x
            y2: mark.height * mark.gradient.end.y
            GradientStop { position: 0; color: mark.gradient.colors[0] }
            GradientStop { position: 1; color: mark.gradient.colors[mark.gradient.colors.length - 1] }
        }
        PathText {
            x: 0
            y: 0
            font: mark._font
            text: mark.text
        }
    }
}
