import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The full player's background: the cover blurred and enlarged to cover the page, under a
// top-to-bottom gradient of the cover's colours, or of the page colour without them. The cover's
// colours are dark whatever the cover, and the player's text and icons follow the theme: in a
// light theme the page colour's gradient takes a light wash of them instead, so the dark text
// stays readable.
Item {
    id: backdrop
    objectName: "playerBackdrop"

    property string cover
    // CvCoverColors, or null.
    property var colors: null
    // The gradient's colours at 0, 0.45 and 1, with and without the cover's colours.
    property var coverStops: []
    property var plainStops: []

    // How much of the cover's colour the light wash takes.
    readonly property real washStrength: 0.2

    readonly property bool _washed: colors !== null && !CvThemeContext.palette.isDark && plainStops.length === 3
    readonly property var _stops: _washed ? [Qt.tint(plainStops[0], Qt.alpha(colors.base, washStrength)),
                                             Qt.tint(plainStops[1], Qt.alpha(colors.base, washStrength)),
                                             Qt.tint(plainStops[2], Qt.alpha(colors.deep, washStrength))]
                                  : colors && coverStops.length === 3 ? coverStops
                                  : plainStops.length === 3 ? plainStops : ["transparent", "transparent", "transparent"]

    clip: true

    Image {
        objectName: "playerBackdropCover"
        anchors.centerIn: parent
        width: parent.width * 1.25
        height: parent.height * 1.25
        visible: backdrop.cover !== ""
        source: backdrop.cover !== "" ? BlurredCovers.source(backdrop.cover, 34) : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: backdrop._stops[0] }
            GradientStop { position: 0.45; color: backdrop._stops[1] }
            GradientStop { position: 1; color: backdrop._stops[2] }
        }
    }
}
