import QtQuick
import QtQuick.Shapes
import Lirafon.Core

// The small bars that mark the playing item: they rise and fall one after the other while
// `animating`, and hold where they are otherwise. All bars are one shape, so a gradient spans the
// whole box and shows through the bars only; without one they take the accent colour. The bars
// run left to right whatever the text direction.
Item {
    id: bars
    objectName: "nowPlayingBars"

    property real barsHeight: 14
    // A CvLinearGradient, or null for the accent colour.
    property var gradient: null
    property var heights: [0.4, 0.9, 0.55, 1.0, 0.6]
    property real barWidth: 3
    property real gap: 2
    // One cycle and the lag of each bar behind the one before it, in milliseconds.
    property int period: 900
    property int stagger: 120
    property bool animating: true

    // Where the cycle stands, 0 to 1.
    property real phase

    implicitWidth: heights.length * barWidth + Math.max(0, heights.length - 1) * gap
    implicitHeight: barsHeight
    width: implicitWidth
    height: implicitHeight

    // The height of bar i at the current phase: between 28 % and all of its relative height.
    function barHeight(i: int): real {
        const wave = 0.5 - 0.5 * Math.cos(2 * Math.PI * (bars.phase - i * bars.stagger / bars._period));
        return bars.barsHeight * bars.heights[i] * (wave * 0.72 + 0.28);
    }

    function _outline(): string {
        let path = "";
        for (let i = 0; i < bars.heights.length; ++i) {
            const h = bars.barHeight(i);
            const w = bars.barWidth;
            const x = i * (w + bars.gap);
            const y = bars.barsHeight - h;
            const r = Math.min(2, w / 2, h / 2);
            path += `M ${x + r} ${y} H ${x + w - r} A ${r} ${r} 0 0 1 ${x + w} ${y + r} V ${y + h - r} `
                  + `A ${r} ${r} 0 0 1 ${x + w - r} ${y + h} H ${x + r} A ${r} ${r} 0 0 1 ${x} ${y + h - r} `
                  + `V ${y + r} A ${r} ${r} 0 0 1 ${x + r} ${y} Z `;
        }
        return path;
    }

    // The period of the first build: a later change is not picked up.
    property int _period: 900
    property bool _started: false

    Component.onCompleted: {
        bars._period = bars.period;
        bars._started = bars.animating;
    }
    onAnimatingChanged: {
        if (bars.animating)
            bars._started = true;
    }

    // Paused rather than stopped, so that it goes on from the heights where it stood.
    NumberAnimation {
        target: bars
        property: "phase"
        from: 0
        to: 1
        duration: bars._period
        loops: Animation.Infinite
        running: bars._started
        paused: bars._started && !bars.animating
    }

    Shape {
        anchors.fill: parent

        LinearGradient {
            id: spanning
            x1: bars.width * (bars.gradient ? bars.gradient.begin.x : 0)
            y1: bars.height * (bars.gradient ? bars.gradient.begin.y : 0)
            x2: bars.width * (bars.gradient ? bars.gradient.end.x : 1)
            y2: bars.height * (bars.gradient ? bars.gradient.end.y : 0)
            GradientStop { position: 0; color: bars.gradient ? bars.gradient.colors[0] : "white" }
            GradientStop { position: 1; color: bars.gradient ? bars.gradient.colors[bars.gradient.colors.length - 1] : "white" }
        }

        ShapePath {
            strokeWidth: -1
            fillColor: CvThemeContext.palette.accent
            fillGradient: bars.gradient ? spanning : null
            PathSvg { path: bars._outline() }
        }
    }
}
