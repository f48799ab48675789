import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets

// Sound and effects: the crossfade between tracks and, where the platform has audio effects, the
// equalizer with its bands and the bass boost. Changes take effect while the sliders move; the
// sheet stays open.
CvBottomSheet {
    id: sheet
    objectName: "audioEffectsSheet"

    readonly property Holder _crossfade: Holder { provider: "crossfadeProvider" }
    readonly property Holder _effects: Holder { provider: "audioEffectsProvider" }
    readonly property Holder _platformEffects: Holder { provider: "platformEffectsProvider" }
    readonly property var _crossfadeController: _crossfade.controller
    readonly property var _effectsController: _effects.controller
    readonly property int _seconds: typeof _crossfade.value === "number" ? _crossfade.value : 0
    readonly property bool _equalizerOn: _effects.value ? _effects.value.equalizerEnabled : false
    readonly property real _bassGain: _effects.value ? _effects.value.bassGain : 0

    component Heading: Text {
        width: parent ? parent.width : 0
        leftPadding: 20
        rightPadding: 20
        textFormat: Text.PlainText
        font.family: CvThemeContext.textTheme.titleSmall.font.family
        font.pixelSize: 15 * CvTextScale.factor
        font.bold: true
        color: CvThemeContext.palette.text
    }
    component ValueLine: Text {
        width: parent ? parent.width : 0
        leftPadding: 20
        rightPadding: 20
        textFormat: Text.PlainText
        font.family: CvThemeContext.textTheme.bodySmall.font.family
        font.pixelSize: 12.5 * CvTextScale.factor
        color: CvThemeContext.palette.textMuted
    }

    Text {
        objectName: "audioEffectsTitle"
        width: parent ? parent.width : 0
        leftPadding: 20
        rightPadding: 20
        bottomPadding: 12
        text: PlayerTexts.effects
        textFormat: Text.PlainText
        font: CvThemeContext.textTheme.titleMedium.font
        color: CvThemeContext.palette.text
    }
    Heading {
        objectName: "crossfadeHeading"
        text: PlayerTexts.crossfade
    }
    ValueLine {
        objectName: "crossfadeValue"
        text: PlayerTexts.crossfadeText(sheet._seconds)
    }
    EffectSlider {
        objectName: "crossfadeSlider"
        x: 12
        width: (parent ? parent.width : 0) - 24
        from: 0
        to: 12
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: sheet._seconds
        valueText: PlayerTexts.crossfadeText(Math.round(value))
        onMoved: sheet._crossfadeController.set(Math.round(value))
    }
    Column {
        objectName: "platformEffects"
        visible: sheet._platformEffects.value === true
        width: parent ? parent.width : 0
        spacing: 4

        Rectangle {
            x: 20
            width: parent.width - 40
            height: 1
            color: Qt.alpha(CvThemeContext.palette.border, 0.6)
        }
        Item {
            objectName: "equalizerSwitchRow"
            width: parent.width
            height: 52
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: PlayerTexts.equalizer
                textFormat: Text.PlainText
                font.family: CvThemeContext.textTheme.bodyLarge.font.family
                font.pixelSize: 14.5 * CvTextScale.factor
                color: CvThemeContext.palette.text
            }
            CvSwitch {
                objectName: "equalizerSwitch"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                checked: sheet._equalizerOn
                onToggled: sheet._effectsController.setEqualizerEnabled(checked)
            }
        }
        EqualizerBands {
            visible: sheet._equalizerOn
        }
        Heading {
            objectName: "bassHeading"
            text: PlayerTexts.bassBoost
        }
        ValueLine {
            objectName: "bassValue"
            text: PlayerTexts.bassText(sheet._bassGain)
        }
        EffectSlider {
            objectName: "bassSlider"
            x: 12
            width: parent.width - 24
            from: 0
            to: 10
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: sheet._bassGain
            valueText: PlayerTexts.bassText(value)
            onMoved: sheet._effectsController.setBassGain(value)
        }
    }
    Item {
        width: 1
        height: 16
    }
}
