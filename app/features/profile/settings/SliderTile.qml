import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// A settings row over a number: the icon and the title, the value's label under the title, and a
// slider that runs left to right (its minimum on the left) inside the right-to-left page. Every
// movement while dragging is reported.
Item {
    id: tile

    required property string icon
    required property string title
    required property string valueText
    required property real value
    required property real from
    required property real to
    required property real stepSize
    signal moved(real value)

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 16

    Column {
        id: column
        x: 16
        y: 8
        width: parent.width - 32

        Row {
            width: parent.width
            height: 32
            spacing: 16

            CvIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: tile.icon
                size: 22
                color: CvThemeContext.palette.textMuted
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 38
                text: tile.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font: CvThemeContext.textTheme.bodyLarge.font
                color: CvThemeContext.palette.text
            }
        }
        Text {
            objectName: "sliderTileValue"
            x: 38
            width: parent.width - 38
            text: tile.valueText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
        EffectSlider {
            objectName: "sliderTileSlider"
            width: parent.width
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            from: tile.from
            to: tile.to
            stepSize: tile.stepSize
            snapMode: Slider.SnapAlways
            value: tile.value
            valueText: tile.valueText
            onMoved: tile.moved(value)
        }
    }
}
