pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A settings row with a choice: the icon and the title, the explanation under the title, and under
// them a strip of segments, one selected, that scrolls sideways when it is wider than the row.
Item {
    id: tile

    required property string icon
    required property string title
    property string subtitle
    // The segments, each {value, label}, in reading order.
    required property var choices
    // The value of the selected segment.
    required property var selected
    signal chosen(var value)

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 16
        y: 12
        width: parent.width - 32

        Row {
            width: parent.width
            spacing: 16

            CvIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: tile.icon
                size: 22
                color: CvThemeContext.palette.textMuted
            }
            Text {
                objectName: "choiceTileTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 38
                text: tile.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                font: CvThemeContext.textTheme.bodyLarge.font
                color: CvThemeContext.palette.text
            }
        }
        Text {
            objectName: "choiceTileSubtitle"
            visible: tile.subtitle !== ""
            x: 38
            width: parent.width - 38
            topPadding: 4
            text: tile.subtitle
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
        Item {
            width: 1
            height: 12
        }
        Flickable {
            width: parent.width
            height: segments.height
            contentWidth: segments.width
            interactive: contentWidth > width
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: segments
                objectName: "choiceTileSegments"
                spacing: 6

                Repeater {
                    model: tile.choices

                    Rectangle {
                        id: segment
                        required property var modelData
                        readonly property bool isSelected: modelData.value === tile.selected

                        objectName: "choiceSegment"
                        width: Math.max(56, label.implicitWidth + 28)
                        height: 34
                        radius: 17
                        color: isSelected ? Qt.alpha(CvThemeContext.palette.accent, 0.18) : "transparent"
                        border.width: 1
                        border.color: isSelected ? CvThemeContext.palette.accent : Qt.alpha(CvThemeContext.palette.border, 0.8)

                        Text {
                            id: label
                            objectName: "choiceSegmentLabel"
                            anchors.centerIn: parent
                            text: segment.modelData.label
                            textFormat: Text.PlainText
                            font: CvThemeContext.textTheme.labelLarge.font
                            color: segment.isSelected ? CvThemeContext.palette.accent : CvThemeContext.palette.text
                        }
                        CvTapArea {
                            anchors.fill: parent
                            onTapped: {
                                if (!segment.isSelected)
                                    tile.chosen(segment.modelData.value)
                            }
                        }
                    }
                }
            }
        }
    }
}
