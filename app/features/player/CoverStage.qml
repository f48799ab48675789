import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Player

// The full player's cover, centred in the free space at the size CoverStageSize gives. With a
// visualizer style (none under reduced motion) the visualizer's place fills the stage behind a
// smaller cover.
Item {
    id: stage
    objectName: "coverStage"

    property string cover
    property bool desktop: false

    readonly property Holder _reduceMotion: Holder { provider: "reduceMotionProvider" }
    readonly property Holder _vizStyle: Holder { provider: "vizStyleProvider" }
    // VizStyle's value none is 0.
    readonly property bool withVisualizer: _reduceMotion.value !== true && !!_vizStyle.value
    readonly property real coverSide: CoverStageSize.side(width, height, desktop, withVisualizer)

    // The visualizer's place, empty until a visualizer draws here.
    Item {
        objectName: "coverStageVisualizer"
        anchors.fill: parent
        visible: stage.withVisualizer
    }
    CvImage {
        objectName: "coverStageCover"
        anchors.centerIn: parent
        width: stage.coverSide
        height: stage.coverSide
        radius: 16
        source: stage.cover
    }
}
