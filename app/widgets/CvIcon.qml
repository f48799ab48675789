import QtQuick
import Lirafon.Widgets

// A Material icon by its name ("home", "library_music"): outlined, or rounded for the selected
// form of a navigation entry. Glyphs that point along the reading direction use CvMirroredIcon;
// the rest carry no transform, as most icons on a page never flip.
Text {
    property string name
    property bool rounded: false
    property real size: 24

    text: name
    font.family: rounded ? "Material Icons Round" : "Material Icons Outlined"
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
