import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One artist of the taste picker: a round picture over the name, ringed in the accent colour and
// badged with a check while picked. Announced as a button with the artist's name and whether it
// is picked.
Item {
    id: pick
    objectName: "artistPick"

    property string name
    property string image
    property bool selected: false
    signal tapped()

    implicitWidth: 88
    implicitHeight: 135

    Accessible.role: Accessible.Button
    Accessible.name: pick.name
    Accessible.checkable: true
    Accessible.checked: pick.selected

    Rectangle {
        id: circle
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 88
        height: 88
        radius: 44
        color: CvThemeContext.palette.panel
        border.width: pick.selected ? 2 : 1
        border.color: pick.selected ? CvThemeContext.palette.accent : CvThemeContext.palette.border
        Behavior on border.width { NumberAnimation { duration: 160 } }
        Behavior on border.color { ColorAnimation { duration: 160 } }

        CvImage {
            anchors.fill: parent
            anchors.margins: 2
            source: pick.image
            circle: true
            placeholderIcon: "music_note"
        }
    }
    Rectangle {
        objectName: "artistPickBadge"
        anchors.top: circle.top
        anchors.right: circle.right
        anchors.topMargin: -2
        anchors.rightMargin: -2
        width: 24
        height: 24
        radius: 12
        visible: pick.selected
        color: CvThemeContext.palette.accent
        border.width: 2
        border.color: CvThemeContext.palette.surface

        CvIcon {
            anchors.centerIn: parent
            name: "check"
            size: 15
            color: "white"
        }
    }
    Text {
        objectName: "artistPickName"
        anchors.top: circle.bottom
        anchors.topMargin: 9
        width: parent.width
        text: pick.name
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 12.5 * CvTextScale.factor
        font.weight: Font.DemiBold
        color: pick.selected ? CvThemeContext.palette.text : CvThemeContext.palette.textMuted
    }
    CvTapArea {
        radius: 12
        anchors.fill: parent
        onTapped: pick.tapped()
    }
}
