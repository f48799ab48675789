import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One band of the platform's equalizer: a vertical slider (the maximum at the top) that follows
// the band's gain and sets it while dragged, over the band's centre frequency.
Item {
    id: bandSlider
    objectName: "bandSlider"

    // { index, centerHz }
    required property var band
    required property real minDecibels
    required property real maxDecibels

    readonly property Holder _gain: Holder {
        provider: "equalizerBandGainProvider"
        key: bandSlider.band.index
    }
    readonly property Holder _effects: Holder { provider: "audioEffectsProvider" }
    readonly property var _controller: _effects.controller
    readonly property real _gainValue: typeof _gain.value === "number" ? _gain.value : 0

    EffectSlider {
        id: slider
        objectName: "bandSliderTrack"
        anchors.top: parent.top
        anchors.bottom: frequency.top
        anchors.bottomMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        orientation: Qt.Vertical
        from: bandSlider.minDecibels
        to: bandSlider.maxDecibels
        value: Math.min(Math.max(bandSlider._gainValue, bandSlider.minDecibels), bandSlider.maxDecibels)
        onMoved: bandSlider._controller.setBandGain(bandSlider.band.index, slider.value)
    }
    Text {
        id: frequency
        objectName: "bandSliderFrequency"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: PlayerTexts.bandText(bandSlider.band.centerHz)
        textFormat: Text.PlainText
        font.family: "Poppins"
        font.pixelSize: 11
        color: CvThemeContext.palette.textMuted
    }
}
