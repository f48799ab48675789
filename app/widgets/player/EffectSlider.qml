import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// A slider of the effects sheet in the theme's colours; while its handle is held, `valueText`
// stands above it.
Slider {
    id: slider

    property string valueText

    implicitWidth: horizontal ? 240 : 32
    implicitHeight: horizontal ? 36 : 200

    background: Rectangle {
        x: slider.horizontal ? slider.leftPadding : slider.leftPadding + (slider.availableWidth - width) / 2
        y: slider.horizontal ? slider.topPadding + (slider.availableHeight - height) / 2 : slider.topPadding
        width: slider.horizontal ? slider.availableWidth : 4
        height: slider.horizontal ? 4 : slider.availableHeight
        radius: 2
        color: Qt.alpha(CvThemeContext.palette.textMuted, 0.35)
        // The filled part runs from the start of the range to the handle.
        Rectangle {
            x: slider.horizontal && slider.mirrored ? slider.visualPosition * parent.width : 0
            y: slider.horizontal ? 0 : parent.height - height
            width: !slider.horizontal ? parent.width
                                      : slider.mirrored ? (1 - slider.visualPosition) * parent.width
                                                        : slider.visualPosition * parent.width
            height: slider.horizontal ? parent.height : (1 - slider.visualPosition) * parent.height
            radius: 2
            color: CvThemeContext.palette.accent
        }
    }
    handle: Rectangle {
        x: slider.leftPadding + (slider.horizontal ? slider.visualPosition * (slider.availableWidth - width)
                                                   : (slider.availableWidth - width) / 2)
        y: slider.topPadding + (slider.horizontal ? (slider.availableHeight - height) / 2
                                                  : slider.visualPosition * (slider.availableHeight - height))
        width: 18
        height: 18
        radius: 9
        color: CvThemeContext.palette.accent

        CvFocusRing {
            anchors.centerIn: parent
            width: 26
            height: 26
            visible: slider.visualFocus
            radius: width / 2
        }

        Text {
            objectName: "effectSliderValue"
            visible: slider.pressed && slider.valueText !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: 8
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            text: slider.valueText
            textFormat: Text.PlainText
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12
            color: "white"
            Rectangle {
                anchors.fill: parent
                z: -1
                radius: 6
                color: CvThemeContext.palette.accent
            }
        }
    }
}
