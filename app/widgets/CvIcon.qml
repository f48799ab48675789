import QtQuick
import Lirafon.Widgets

// A Material icon by its name ("home", "library_music"): outlined, or rounded for the selected
// form of a navigation entry.
Text {
    id: icon

    property string name
    property bool rounded: false
    property real size: 24
    // Mirrored in the right-to-left layout, for glyphs that point along the reading direction.
    property bool mirrored: false

    text: name
    font.family: rounded ? "Material Icons Round" : "Material Icons Outlined"
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    transform: Scale {
        origin.x: icon.width / 2
        xScale: icon.mirrored && icon.LayoutMirroring.enabled ? -1 : 1
    }
}
