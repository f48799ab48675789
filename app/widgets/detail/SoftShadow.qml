pragma ComponentBehavior: Bound

import QtQuick

// A soft shadow under a rounded square, drawn as rings of fading rounded rectangles so that it shows
// under every renderer (a shader shadow draws nothing offscreen).
Item {
    id: shadow

    property real radius: 10
    property real offset: 12
    property real blur: 40
    property real strength: 0.5

    readonly property int _rings: 8

    Repeater {
        model: shadow._rings
        delegate: Rectangle {
            id: ring
            required property int index
            readonly property real spread: shadow.blur / 2 * (ring.index + 1) / shadow._rings

            x: -ring.spread
            y: shadow.offset - ring.spread
            width: shadow.width + 2 * ring.spread
            height: shadow.height + 2 * ring.spread
            radius: shadow.radius + ring.spread
            color: "black"
            opacity: shadow.strength / shadow._rings * 1.6 * (1 - ring.index / shadow._rings)
        }
    }
}
