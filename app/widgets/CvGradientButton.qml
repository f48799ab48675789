import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The primary action: a pill in the brand gradient with an optional icon and the label in white.
// Disabled (no action) it is drawn faded and ignores taps.
Item {
    id: button
    objectName: "cvGradientButton"

    property string label
    property string icon
    property bool expanded: false
    property bool compact: false
    signal clicked()

    readonly property real iconSize: compact ? 18 : 20
    readonly property real labelSize: compact ? 13 : 16
    readonly property real horizontalPadding: compact ? 16 : 20
    readonly property real verticalPadding: compact ? 8 : 15

    implicitWidth: row.implicitWidth + 2 * horizontalPadding
    implicitHeight: Math.max(iconSize, labelText.implicitHeight) + 2 * verticalPadding
    opacity: enabled ? 1 : 0.45

    CvGradientFill {
        anchors.fill: parent
        radius: height / 2
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: button.icon === "" ? 0 : button.compact ? 4 : 8

        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon !== ""
            name: button.icon
            size: button.iconSize
            color: "white"
        }
        Text {
            id: labelText
            objectName: "cvGradientButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            color: "white"
            font.pixelSize: button.labelSize * CvTextScale.factor
            font.weight: Font.Bold
        }
    }
    CvTapArea {
        id: area
        radius: height / 2
        highlightColor: "white"
        anchors.fill: parent
        onTapped: button.clicked()
    }
}
