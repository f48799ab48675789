pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Visualizer

// The page of /vizdemo: without a style name, a gallery of every style; with one, that style over
// the whole page around a mock cover. Nothing links here; it is reached by its address.
Rectangle {
    id: screen
    objectName: "vizDemoScreen"

    // The query's "s"; undefined when the address has none.
    property var styleName

    readonly property bool gallery: styleName === undefined || styleName === null
    readonly property int style: VizStyles.parse(styleName)

    color: CvThemeContext.palette.background

    Item {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56

        RoundIconButton {
            objectName: "vizDemoBack"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 12
            width: CvThemeContext.components.backButton.size
            height: width
            visible: Router.canPop
            glyph: "arrow_back"
            mirrorGlyph: true
            tooltip: "بازگشت"
            color: CvThemeContext.components.backButton.fill
            border.color: CvThemeContext.components.backButton.border
            onTapped: Router.pop()
        }
        Text {
            objectName: "vizDemoTitle"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: Router.canPop ? 56 : 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            text: screen.gallery ? "گالری ویژوالایزر" : VizStyles.label(screen.style)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: CvThemeContext.textTheme.titleLarge.font.family
            font.pixelSize: CvThemeContext.textTheme.titleLarge.font.pixelSize
            font.weight: Font.Bold
            color: CvThemeContext.palette.text
        }
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        // One style over the whole page.
        Item {
            objectName: "vizDemoSingle"
            anchors.fill: parent
            visible: !screen.gallery

            readonly property real coverSide: Math.min(0.46 * Math.min(width, height), 200)

            VisualizerView {
                objectName: "vizDemoView"
                anchors.fill: parent
                visible: !screen.gallery && screen.style !== VizStyles.none
                style: screen.style
                playing: true
                coverRect: Qt.rect(singleCover.x, singleCover.y, singleCover.width, singleCover.height)
            }
            VizMockCover {
                id: singleCover
                objectName: "vizDemoCover"
                anchors.centerIn: parent
                side: parent.coverSide
                radius: 16
            }
        }

        GridView {
            id: grid
            objectName: "vizDemoGallery"
            // Each cell keeps 4 on every side: 8 between cells and, with these margins, 8 around.
            anchors.fill: parent
            anchors.margins: 4
            visible: screen.gallery
            interactive: contentHeight > height
            // Three columns of cells 0.82 as wide as high.
            cellWidth: width / 3
            cellHeight: (cellWidth - 8) / 0.82 + 8
            model: screen.gallery ? VizStyles.count - 1 : 0

            delegate: Item {
                id: slot
                required property int index

                width: grid.cellWidth
                height: grid.cellHeight

                Item {
                    id: cell
                    readonly property int style: slot.index + 1

                    objectName: "vizDemoCell" + style
                    anchors.fill: parent
                    anchors.margins: 4

                    Rectangle {
                        id: box
                        anchors.top: parent.top
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: label.top
                        anchors.bottomMargin: 2
                        radius: 10
                        color: CvThemeContext.palette.background
                        clip: true

                        VisualizerView {
                            objectName: "vizDemoCellView"
                            anchors.fill: parent
                            style: cell.style
                            playing: true
                            coverRect: Qt.rect(cellCover.x, cellCover.y, cellCover.width, cellCover.height)
                        }
                        VizMockCover {
                            id: cellCover
                            anchors.centerIn: parent
                            side: box.width * 0.42
                            radius: 8
                        }
                    }
                    Text {
                        id: label
                        objectName: "vizDemoCellLabel"
                        anchors.bottom: parent.bottom
                        width: parent.width
                        text: VizStyles.label(cell.style)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignHCenter
                        font.family: CvThemeContext.textTheme.bodySmall.font.family
                        font.pixelSize: 10
                        color: CvThemeContext.palette.textMuted
                    }
                }
            }
        }
    }
}
