pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The section's reels as a 218-pixel strip of tiles whose 9:16 posters take the row's height.
// Hidden while a loaded configuration turns reels off; shown while none is loaded.
Item {
    id: reels
    objectName: "reelRow"

    // The section's Release records.
    property var releases
    property int count: 0

    readonly property Holder _reels: Holder { provider: "featureEnabledProvider"; key: "reels" }

    visible: reels._reels.value === true && reels.count > 0
    implicitHeight: visible ? 218 : 0

    HScroll {
        width: reels.width
        rowHeight: 218
        model: reels.visible ? reels.releases : null
        delegate: ReelTile {
            required property var record
            reel: record
            height: 218
        }
    }
}
