import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The artists of a track or post on one line, cut with an ellipsis. With artists to go to, the
// text and its padding are one tappable area that opens the artist, or the picker for several.
Item {
    id: nameText
    objectName: "artistNameText"

    property string text
    // The ArtistRef values a tap opens: a record's list or an array.
    property var artists: []
    property font font: CvThemeContext.textTheme.bodyMedium.font
    property color color: CvThemeContext.palette.text
    property int horizontalAlignment: Text.AlignHCenter
    // Around the text, inside the tappable area.
    property real padding: 0

    readonly property bool tappable: !!nameText.artists && nameText.artists.length > 0

    implicitWidth: label.implicitWidth + 2 * padding
    implicitHeight: label.implicitHeight + 2 * padding

    Text {
        id: label
        objectName: "artistNameTextLabel"
        anchors.fill: parent
        anchors.margins: nameText.padding
        text: nameText.text
        textFormat: Text.PlainText
        font: nameText.font
        color: nameText.color
        horizontalAlignment: nameText.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    CvTapArea {
        id: area
        radius: 8
        highlightColor: nameText.color
        anchors.fill: parent
        enabled: nameText.tappable
        onTapped: ArtistLinks.openArtists(nameText, nameText.artists)
    }
}
