import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The side pane of folders beside a two-pane list: the title, then the rows given as its children
// (as a rule CvFolderTiles), in one scrolling column. It knows nothing of what the folders hold.
Flickable {
    id: pane
    objectName: "cvFolderPane"

    property string title
    default property alias rows: rowColumn.data

    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        x: 12
        width: pane.width - 24
        topPadding: 16
        bottomPadding: 16

        Text {
            objectName: "cvFolderPaneTitle"
            x: 8
            width: parent.width - 16
            bottomPadding: 8
            text: pane.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            font.family: CvThemeContext.textTheme.titleSmall.font.family
            font.pixelSize: 14 * CvTextScale.factor
            font.weight: Font.Bold
            color: CvThemeContext.palette.textMuted
        }
        Column {
            id: rowColumn
            width: parent.width
        }
    }
}
