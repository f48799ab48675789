import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Follows an artist or stops following it: an outlined pill, in the accent while the user does not
// follow the artist and muted while they do. It flips at once and shows the service's answer
// (FollowToggle); taps while a request runs are ignored, and it is never disabled.
Item {
    id: button
    objectName: "followButton"

    property alias termId: follow.termId
    property alias following: follow.following

    readonly property bool shown: follow.shown

    implicitWidth: label.implicitWidth + 48
    implicitHeight: Math.max(44, label.implicitHeight + 20)

    FollowToggle {
        id: follow
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1.5
        border.color: button.shown ? CvThemeContext.palette.border : CvThemeContext.palette.accent
    }
    Text {
        id: label
        objectName: "followButtonLabel"
        anchors.centerIn: parent
        text: follow.label
        textFormat: Text.PlainText
        font.pixelSize: 15 * CvTextScale.factor
        font.weight: Font.Bold
        color: button.shown ? CvThemeContext.palette.textMuted : CvThemeContext.palette.text
    }
    CvTapArea {
        id: area
        radius: height / 2
        highlightColor: label.color
        anchors.fill: parent
        onTapped: follow.toggle()
    }
}
