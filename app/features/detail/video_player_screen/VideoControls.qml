pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Detail

// The overlay of the music-video page: a dark gradient over the whole video that takes the taps
// outside its controls while a player is given, the back button, the title and (from two playable sources on) the quality
// menu at the top, and while a player is given the play button, the times and the seek slider at
// the bottom, left to right. Every press and slider change counts as an interaction.
Item {
    id: controls
    objectName: "videoControls"

    property string title
    // The page's VideoPlayerState.
    property var page
    // The playing player, or null while none is ready.
    property var player: null
    // Only the back button, where no video can be shown.
    property bool backOnly: false

    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}
    readonly property string _timeFont: controls._numbers.cvLatinDigits ? "Poppins" : CvThemeContext.textTheme.bodySmall.font.family

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.65) }
            GradientStop { position: 0.45; color: "transparent" }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.75) }
        }
    }
    // Without a player there is no video to shield, and the failure's retry beneath must stay
    // reachable.
    MouseArea {
        anchors.fill: parent
        enabled: controls.player !== null
    }

    Row {
        id: top
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        spacing: 8

        VideoIconButton {
            id: back
            objectName: "videoBack"
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_forward"
            tooltip: controls.page.backText
            onTapped: if (Router.canPop) Router.pop()
        }
        Text {
            objectName: "videoTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: top.width - back.width - (quality.visible ? quality.width + top.spacing : 0) - top.spacing
            visible: !controls.backOnly
            text: controls.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: CvThemeContext.textTheme.titleMedium.font
            color: "white"
        }
        VideoIconButton {
            id: quality
            objectName: "videoQualityButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: !controls.backOnly && controls.page.menuQualities.length >= 2
            icon: "high_quality"
            iconSize: 20
            label: controls.page.currentQuality
            tooltip: controls.page.qualityText
            onTapped: menu.open()
        }
    }
    Popup {
        id: menu
        objectName: "videoQualityMenu"
        x: quality.x + top.x
        y: top.y + top.height
        padding: 0
        background: Rectangle {
            color: CvThemeContext.palette.surface
            radius: 8
        }
        Column {
            width: 140
            Repeater {
                model: controls.page.menuQualities
                delegate: Rectangle {
                    id: row
                    required property string modelData
                    required property int index
                    readonly property bool marked: row.index === controls.page.markedRow
                    objectName: "videoQualityRow" + row.index
                    width: 140
                    height: 48
                    color: "transparent"
                    CvIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        visible: row.marked
                        name: "check"
                        size: 18
                        color: CvThemeContext.palette.text
                    }
                    Text {
                        anchors.centerIn: parent
                        text: row.modelData
                        textFormat: Text.PlainText
                        font.family: "Poppins"
                        font.pixelSize: 14
                        font.weight: row.marked ? Font.DemiBold : Font.Normal
                        color: CvThemeContext.palette.text
                    }
                    CvTapArea {
                        id: rowArea
                        anchors.fill: parent
                        onTapped: {
                            menu.close()
                            controls.page.chooseQuality(row.index)
                        }
                    }
                }
            }
        }
    }

    Item {
        objectName: "videoBottomRow"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        height: 48
        visible: controls.player !== null
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        VideoIconButton {
            id: playButton
            objectName: "videoPlayPause"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool playing: controls.player !== null && controls.player.playing
            icon: playing ? "pause" : "play_arrow"
            iconSize: 32
            tooltip: playing ? controls.page.pauseText : controls.page.playText
            onTapped: controls.page.togglePlay()
        }
        Text {
            id: position
            objectName: "videoPosition"
            anchors.left: playButton.right
            anchors.verticalCenter: parent.verticalCenter
            text: controls.player ? controls._numbers.cvLongDuration(controls.player.position) : ""
            font.family: controls._timeFont
            font.pixelSize: 12
            color: "white"
        }
        EffectSlider {
            id: slider
            objectName: "videoSlider"
            anchors.left: position.right
            anchors.right: duration.left
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            from: 0
            to: controls.player ? controls.page.sliderMaximum(controls.player.duration) : 1
            value: controls.player ? controls.page.sliderValue(controls.player.position, controls.player.duration) : 0
            onMoved: controls.page.seekTo(slider.value)
        }
        Text {
            id: duration
            objectName: "videoDuration"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: controls.player ? controls._numbers.cvLongDuration(controls.player.duration) : ""
            font.family: controls._timeFont
            font.pixelSize: 12
            color: "white"
        }
    }
}
