import QtQuick
import Lirafon.Widgets

// An icon that points along the reading direction (arrows, chevrons, send): flipped in the
// right-to-left layout while `mirrored` holds.
CvIcon {
    id: icon

    property bool mirrored: true

    transform: Scale {
        origin.x: icon.width / 2
        xScale: icon.mirrored && icon.LayoutMirroring.enabled ? -1 : 1
    }
}
