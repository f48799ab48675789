import QtQuick
import Lirafon.Core
import Lirafon.Visualizer

// The picker's preview: the style drawn around a mock cover in a rounded square; for none, the
// words that say so. A new style gets a fresh view, so it starts from silence.
Rectangle {
    id: preview

    property int style
    property real size

    readonly property real _coverSide: width * 0.42

    width: size
    height: size
    radius: 16
    color: CvThemeContext.palette.background
    clip: true

    onStyleChanged: {
        view.active = false
        view.active = true
    }

    Loader {
        id: view
        anchors.fill: parent
        active: true
        sourceComponent: preview.style !== VizStyles.none ? visualizer : null
    }
    Component {
        id: visualizer
        VisualizerView {
            objectName: "vizPreviewView"
            style: preview.style // qmllint disable unqualified
            playing: true
            coverRect: Qt.rect(cover.x, cover.y, cover.width, cover.height) // qmllint disable unqualified
        }
    }
    VizMockCover {
        id: cover
        anchors.centerIn: parent
        side: preview._coverSide
        radius: 10
    }
    Text {
        objectName: "vizPreviewOff"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: cover.bottom
        anchors.topMargin: 8
        visible: preview.style === VizStyles.none
        text: VizStyles.description(VizStyles.none)
        textFormat: Text.PlainText
        font: CvThemeContext.textTheme.bodySmall.font
        color: CvThemeContext.palette.textMuted
    }
}
