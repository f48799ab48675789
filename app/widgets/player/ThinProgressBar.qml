import QtQuick
import Lirafon.Core

// The two-pixel progress line along the top of the mini player, left to right: the share of the
// track played once its duration is known (none for a zero duration), otherwise a stripe that
// keeps running.
Item {
    id: line
    objectName: "thinProgressBar"

    readonly property Holder _position: Holder { provider: "playerPositionProvider" }
    readonly property var _durationMs: _position.value ? _position.value.durationMs : undefined
    readonly property bool indeterminate: _durationMs === undefined || _durationMs === null
    readonly property real progress: indeterminate ? 0 : _position.value.progress

    implicitHeight: 2
    clip: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: Qt.alpha(CvThemeContext.palette.border, 0.3)
    }
    Rectangle {
        objectName: "thinProgressFill"
        visible: !line.indeterminate
        width: line.width * line.progress
        height: line.height
        color: CvThemeContext.palette.accent
    }
    Rectangle {
        id: stripe
        objectName: "thinProgressStripe"
        visible: line.indeterminate
        width: line.width * 0.4
        height: line.height
        color: CvThemeContext.palette.accent
    }
    NumberAnimation {
        id: stripeMotion
        objectName: "thinProgressMotion"
        target: stripe
        property: "x"
        from: -stripe.width
        to: line.width
        duration: 1500
        loops: Animation.Infinite
        running: line.indeterminate && line.visible
    }
}
