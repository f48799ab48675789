pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Visualizer

// The visualizer style picker: a preview of one style, its description and a chip per style.
// Chips change only the preview; "انتخاب" stores it, and any other way out stores nothing.
CvBottomSheet {
    id: sheet
    objectName: "vizPickerSheet"

    // The stored style, read once when the sheet opens.
    property int preview: VizStyles.stored()
    readonly property real _windowWidth: parent ? parent.width : 0
    readonly property real _windowHeight: parent ? parent.height : 0

    // Above the content, the sheet's handle takes 20.
    height: Math.min(_windowHeight * 0.85, pickerColumn.implicitHeight + 20)

    Column {
        id: pickerColumn
        width: parent ? parent.width : 0
        spacing: 12
        bottomPadding: 16

        Text {
            objectName: "vizPickerTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "اکولایزر پلیر"
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.titleMedium.font
            color: CvThemeContext.palette.text
        }
        VizPreview {
            objectName: "vizPickerPreview"
            anchors.horizontalCenter: parent.horizontalCenter
            style: sheet.preview
            size: Math.min(sheet._windowWidth - 32, 0.45 * 0.85 * sheet._windowHeight)
        }
        Text {
            objectName: "vizPickerDescription"
            x: 16
            width: parent.width - 32
            text: VizStyles.description(sheet.preview)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
        Flow {
            id: chips
            objectName: "vizPickerChips"
            x: 16 + Math.max(0, (parent.width - 32 - chipsWidth) / 2)
            width: parent.width - 32
            spacing: 8
            // The widest run, so that the chips sit in the middle.
            readonly property real chipsWidth: Math.min(width, childrenRect.width)

            Repeater {
                model: VizStyles.count
                delegate: Rectangle {
                    id: chip
                    required property int index
                    readonly property bool selected: index === sheet.preview

                    objectName: "vizPickerChip" + index
                    width: chipLabel.implicitWidth + 24
                    height: 32
                    radius: 8
                    color: selected ? Qt.alpha(CvThemeContext.palette.accent, 0.18) : "transparent"
                    border.width: 1
                    border.color: selected ? CvThemeContext.palette.accent : CvThemeContext.palette.border

                    Text {
                        id: chipLabel
                        anchors.centerIn: parent
                        text: VizStyles.label(chip.index)
                        textFormat: Text.PlainText
                        font: CvThemeContext.textTheme.labelLarge.font
                        color: chip.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.text
                    }
                    TapHandler {
                        onTapped: sheet.preview = chip.index
                    }
                }
            }
        }
        CvButton {
            objectName: "vizPickerChoose"
            x: 16
            width: parent.width - 32
            label: "انتخاب"
            onClicked: {
                VizStyles.choose(sheet.preview)
                sheet.close()
            }
        }
    }
}
