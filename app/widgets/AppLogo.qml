import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The service's logo from the configuration, fitted inside its box: the light logo on a light
// theme when there is one, otherwise the main logo, which a light theme shows on a dark plate. The
// fallback shows without a configuration or logo, while the logo loads and when it fails.
Item {
    id: logo
    objectName: "appLogo"

    property Component fallback: null
    property real logoHeight: 34
    property real logoWidth: 196

    readonly property Holder _config: Holder { provider: "appConfigProvider" }
    readonly property Holder _palettes: Holder { provider: "palettesProvider" }
    readonly property var _logos: _config.value ? _config.value.logos : null
    readonly property string _light: _logos ? (_logos["app_light"] || "") : ""
    readonly property string _main: _logos ? (_logos["app"] || "") : ""
    readonly property bool _lightTheme: !CvThemeContext.theme.isDark
    readonly property string url: _lightTheme && _light !== "" ? _light : _main
    readonly property bool onPlate: _lightTheme && _light === "" && url !== ""
    readonly property bool showsPicture: url !== "" && picture.status === WebPicture.Ready

    implicitWidth: showsPicture ? plate.width : fallbackLoader.implicitWidth
    implicitHeight: showsPicture ? plate.height : fallbackLoader.implicitHeight

    Rectangle {
        id: plate
        objectName: "appLogoPlate"
        visible: logo.showsPicture
        width: picture.paintedWidth + (logo.onPlate ? 12 : 0)
        height: picture.paintedHeight + (logo.onPlate ? 8 : 0)
        radius: 10
        color: logo.onPlate && logo._palettes.value ? logo._palettes.value.dark.surface : "transparent"

        WebPicture {
            id: picture
            anchors.centerIn: parent
            width: logo.logoWidth
            height: logo.logoHeight
            source: ImageSources.networkUrl(logo.url)
            fillMode: WebPicture.Fit
        }
    }
    Loader {
        id: fallbackLoader
        active: !logo.showsPicture
        sourceComponent: logo.fallback
    }
}
