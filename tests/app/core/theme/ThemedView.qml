import QtQuick
import Lirafon.Core

// Reads the theme only through CvThemeContext, as the screens do.
Item {
    width: 200
    height: 100

    property color background: CvThemeContext.palette.background
    property color accent: CvThemeContext.palette.accent
    property bool dark: CvThemeContext.palette.isDark
    property int bodySize: CvThemeContext.textTheme.bodyMedium.font.pixelSize
    property string bodyFamily: CvThemeContext.textTheme.bodyMedium.font.family
    property real bodyLineHeight: CvThemeContext.textTheme.bodyMedium.lineHeight
    property color onSecondary: CvThemeContext.colorScheme.onSecondary
    property real buttonHeight: CvThemeContext.components.filledButton.minimumHeight

    Text {
        objectName: "body"
        text: "آهنگ‌های تازه"
        font: CvThemeContext.textTheme.bodyMedium.font
        color: CvThemeContext.textTheme.bodyMedium.color
    }

    CvGradientFill {
        objectName: "brand"
        anchors.fill: parent
    }
}
