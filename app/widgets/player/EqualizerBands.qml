pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The platform equalizer's bands side by side, each as wide as the others; a note where the
// platform has none or its parameters fail to load.
Item {
    id: bands
    objectName: "equalizerBands"

    readonly property Holder _parameters: Holder { provider: "equalizerParametersProvider" }
    readonly property var _value: _parameters.value

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: bands._value ? 220 : 56

    CvSpinner {
        anchors.centerIn: parent
        visible: bands._parameters.loading
        width: 28
        height: 28
    }
    Text {
        objectName: "noEqualizer"
        anchors.centerIn: parent
        visible: !bands._parameters.loading && !bands._value
        text: PlayerTexts.noEqualizer
        textFormat: Text.PlainText
        font.family: CvThemeContext.textTheme.bodyMedium.font.family
        font.pixelSize: 13 * CvTextScale.factor
        color: CvThemeContext.palette.textMuted
    }
    Row {
        objectName: "equalizerBandRow"
        // Frequencies rise from left to right in either reading direction.
        LayoutMirroring.enabled: false
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        visible: !bands._parameters.loading && !!bands._value
        Repeater {
            model: bands._value ? bands._value.bands : []
            BandSlider {
                required property var modelData
                width: bands._value ? (bands.width - 40) / bands._value.bands.length : 0
                height: 220
                band: modelData
                minDecibels: bands._value ? bands._value.minDecibels : 0
                maxDecibels: bands._value ? bands._value.maxDecibels : 0
            }
        }
    }
}
