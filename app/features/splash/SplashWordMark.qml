import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The service's name in Poppins (Vazirmatn for Persian letters), painted with the brand gradient.
GradientText {
    objectName: "splashWordMark"

    gradient: CvThemeContext.palette.brandGradient
    font: Qt.font({
        family: "Poppins",
        pixelSize: 44 * CvTextScale.factor,
        weight: Font.Bold,
        letterSpacing: -0.88,
        wordSpacing: 8
    })
    LayoutMirroring.enabled: false
}
