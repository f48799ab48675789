import QtQuick
import Lirafon.Core

// The theme holders and the number formatting as screens reach them.
Item {
    property alias mode: mode
    property alias palettes: palettes
    property CvNumberFormatting numbers: CvNumberFormatting {}

    readonly property bool light: mode.value === ThemeMode.Light
    readonly property color darkAccent: palettes.value ? palettes.value.dark.accent : "transparent"
    readonly property string views: numbers.cvCompact(12345)
    readonly property string released: numbers.cvDate("۱۴۰۲/۱۰/۱۵", "2024-01-05T12:00:00Z")

    // The settings screen's choice.
    function chooseSystem() { mode.controller.set(ThemeMode.System) }

    Holder {
        id: mode
        provider: "themeModeProvider"
    }
    Holder {
        id: palettes
        provider: "palettesProvider"
    }
}
