pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The artists of a track to pick one from, as short as its content: a header with a close button
// and the title, then the artists' bubbles in lines centred across, 16 apart, scrolling when they
// do not fit. In the sheet form the sheet draws the drag handle above it.
ColumnLayout {
    id: picker
    objectName: "artistPicker"

    // The ArtistRef rows to choose from.
    required property var artists
    // Shown in a bottom sheet (true) or inside a dialog (false).
    property bool sheet: true
    // The most the bubbles' area may take.
    property real maximumAreaHeight: 400

    readonly property string title: "خوانندگان"
    readonly property string closeTip: "بستن"
    readonly property int spacingBetween: 16
    readonly property int bubbleWidth: 96
    readonly property int perLine: Math.max(1, Math.floor((area.width + spacingBetween) / (bubbleWidth + spacingBetween)))

    signal picked(int index)
    signal closeAsked()

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 8
        // The sheet's handle row stands above the header already.
        Layout.topMargin: picker.sheet ? 0 : 8
        spacing: 8

        // In reading order: the title at the start, the close button at the end.
        CvIcon {
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            name: "mic"
            size: 18
            color: CvThemeContext.palette.textMuted
        }
        Text {
            text: picker.title
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.titleSmall.font
            color: CvThemeContext.palette.text
        }
        Item { Layout.fillWidth: true }
        Item {
            id: closeButton
            objectName: "artistPickerClose"
            implicitWidth: 40
            implicitHeight: 40

            CvIcon {
                anchors.centerIn: parent
                name: "close"
                size: 22
                color: CvThemeContext.palette.textMuted
            }
            CvTapArea {
                id: closeArea
                anchors.fill: parent
                onTapped: picker.closeAsked()
            }
            CvToolTip {
                text: picker.closeTip
                shown: closeArea.containsMouse
            }
        }
    }

    Flickable {
        id: area
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight, picker.maximumAreaHeight)
        Layout.bottomMargin: 16
        clip: true
        contentWidth: width
        contentHeight: bubbles.height
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: bubbles
            width: area.width
            height: {
                const lines = Math.ceil(repeater.count / picker.perLine)
                return lines === 0 ? 0 : lines * (repeater.itemAt(0) ? repeater.itemAt(0).height : 0) + (lines - 1) * picker.spacingBetween
            }

            Repeater {
                id: repeater
                model: picker.artists

                delegate: ArtistBubble {
                    id: bubble
                    required property int index
                    required property var record

                    readonly property int line: Math.floor(index / picker.perLine)
                    readonly property int column: index % picker.perLine
                    readonly property int inLine: Math.min(picker.perLine, repeater.count - line * picker.perLine)
                    readonly property real lineWidth: inLine * width + (inLine - 1) * picker.spacingBetween
                    readonly property real fromStart: (bubbles.width - lineWidth) / 2 + column * (width + picker.spacingBetween)

                    objectName: "artistBubble" + index
                    artist: record
                    // The first artist stands where reading starts: at the right in right-to-left.
                    x: picker.LayoutMirroring.enabled ? bubbles.width - fromStart - width : fromStart
                    y: line * (height + picker.spacingBetween)
                    onTapped: picker.picked(index)
                }
            }
        }
    }
}
