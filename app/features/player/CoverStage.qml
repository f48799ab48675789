import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Player
import Lirafon.Visualizer

// The full player's cover, centred in the free space at the size CoverStageSize gives. With a
// visualizer style (none under reduced motion) the visualizer fills the stage behind a smaller
// cover; without one there is no visualizer at all.
Item {
    id: stage
    objectName: "coverStage"

    property string cover
    property bool desktop: false

    readonly property Holder _reduceMotion: Holder { provider: "reduceMotionProvider" }
    readonly property Holder _vizStyle: Holder { provider: "vizStyleProvider" }
    readonly property Holder _playing: Holder { provider: "isPlayingProvider" }
    // VizStyle's value none is 0.
    readonly property bool withVisualizer: _reduceMotion.value !== true && !!_vizStyle.value
    readonly property real coverSide: CoverStageSize.side(width, height, desktop, withVisualizer)

    Loader {
        anchors.fill: parent
        active: stage.withVisualizer
        sourceComponent: VisualizerView {
            id: view
            readonly property real side: stage.coverSide // qmllint disable unqualified
            objectName: "coverStageVisualizer"
            style: stage._vizStyle.value // qmllint disable unqualified
            playing: stage._playing.value === true // qmllint disable unqualified
            coverRect: Qt.rect((view.width - view.side) / 2, (view.height - view.side) / 2, view.side, view.side)
        }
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
