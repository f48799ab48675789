import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A tappable card that leads on from a post: the icon, the title over the subtitle (none when it is
// empty) and a chevron at the end. The post page's music-video card.
Rectangle {
    id: card
    objectName: "infoCard"

    property string icon: "videocam"
    property string title
    property string subtitle
    signal tapped()

    implicitHeight: content.implicitHeight + 32
    radius: 10
    color: CvThemeContext.palette.surface
    border.width: 1
    border.color: Qt.alpha(CvThemeContext.palette.border, 0.4)

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        CvIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: card.icon
            color: CvThemeContext.palette.secondary
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24 - 22 - 2 * parent.spacing

            Text {
                objectName: "infoCardTitle"
                width: parent.width
                // Both lines start beside the icon, whatever their script: a Latin subtitle under
                // a Persian title would otherwise sit at the other end.
                horizontalAlignment: Text.AlignLeft
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: CvThemeContext.textTheme.titleSmall.font
                color: CvThemeContext.palette.text
            }
            Text {
                objectName: "infoCardSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                visible: card.subtitle !== ""
                text: card.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: "Poppins"
                font.pixelSize: CvThemeContext.textTheme.bodySmall.font.pixelSize
                color: CvThemeContext.palette.textMuted
            }
        }
        CvMirroredIcon {
            anchors.verticalCenter: parent.verticalCenter
            // Leading on: it points the way the page reads.
            name: "chevron_right"
            size: 22
            color: CvThemeContext.palette.textMuted
        }
    }
    CvTapArea {
        id: area
        radius: parent.radius
        anchors.fill: parent
        onTapped: card.tapped()
    }
}
