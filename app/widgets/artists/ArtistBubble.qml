import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One artist of the picker: a round picture over the name, the whole bubble tappable.
Item {
    id: bubble

    // The ArtistRef shown (its image and name).
    required property var artist
    signal tapped()

    width: 96
    height: 8 + 76 + 6 + name.height + 8

    CvImage {
        id: picture
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        width: 76
        height: 76
        circle: true
        source: bubble.artist.image
        placeholderIcon: "person"
    }
    Text {
        id: name
        anchors.top: picture.bottom
        anchors.topMargin: 6
        width: parent.width
        // Two lines are kept for every name, so the bubbles line up.
        height: 2 * fontMetrics.height
        text: bubble.artist.name
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: CvThemeContext.textTheme.bodySmall.font
        color: CvThemeContext.palette.text
    }
    FontMetrics {
        id: fontMetrics
        font: name.font
    }
    CvTapArea {
        anchors.fill: parent
        radius: 10
        onTapped: bubble.tapped()
    }
}
