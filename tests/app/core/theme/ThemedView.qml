import QtQuick
import Lirafon.Core

// Reads the theme only through CvThemeContext, as the screens do.
Item {
    width: 200
    height: 100

    property color background: CvThemeContext.palette.background
    property color accent: CvThemeContext.palette.accent
    property bool dark: CvThemeContext.palette.isDark
    property int bodySize: CvThemeContext.theme.textTheme.bodyMedium.font.pixelSize
    property string bodyFamily: CvThemeContext.theme.textTheme.bodyMedium.font.family
    property real bodyLineHeight: CvThemeContext.theme.textTheme.bodyMedium.lineHeight
    property color onSecondary: CvThemeContext.theme.colorScheme.onSecondary
    property real buttonHeight: CvThemeContext.theme.components.filledButton.minimumHeight

    Text {
        objectName: "body"
        text: "آهنگ‌های تازه"
        font: CvThemeContext.theme.textTheme.bodyMedium.font
        color: CvThemeContext.theme.textTheme.bodyMedium.color
    }

    CvGradientFill {
        objectName: "brand"
        anchors.fill: parent
    }
}
