import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The heart that adds a track or a post (an album, a single) to the user's favourites or takes it
// out: filled in the accent while it is a favourite, outlined and muted while not. It flips at once
// and settles on the latest tap's answer (FavoriteToggle); it is never disabled. With a count (the
// post's favourites, as the caller gives it: a tap does not change it) the number stands beside
// the heart.
Item {
    id: button
    objectName: "favoriteButton"

    property alias postId: favorite.postId
    // For a track; unused when `album` is set.
    property alias trackIndex: favorite.trackIndex
    // The heart is for the post itself rather than one of its tracks.
    property bool album: false
    property alias isFav: favorite.isFav
    property real size: 22
    // Below 0: no count.
    property int count: -1

    readonly property bool shown: favorite.shown
    readonly property bool _withCount: count >= 0

    implicitWidth: _withCount ? countRow.implicitWidth + 24 : 48
    implicitHeight: _withCount ? 40 : 48

    FavoriteToggle {
        id: favorite
        kind: button.album ? FavoriteToggle.Post : FavoriteToggle.Track
    }

    Row {
        id: countRow
        anchors.centerIn: parent
        spacing: button._withCount ? 6 : 0

        CvIcon {
            objectName: "favoriteButtonHeart"
            anchors.verticalCenter: parent.verticalCenter
            name: button.shown ? "favorite" : "favorite_border"
            rounded: button.shown
            size: button.size
            color: button.shown ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
        }
        Text {
            objectName: "favoriteButtonCount"
            anchors.verticalCenter: parent.verticalCenter
            visible: button._withCount
            text: String(button.count)
            textFormat: Text.PlainText
            font.family: "Poppins"
            font.pixelSize: CvThemeContext.textTheme.labelLarge.font.pixelSize * CvTextScale.factor
            font.weight: CvThemeContext.textTheme.labelLarge.font.weight
            color: CvThemeContext.palette.textMuted
        }
    }
    CvTapArea {
        id: area
        radius: button._withCount ? height / 2 : width / 2
        anchors.fill: parent
        onTapped: favorite.toggle()
    }
    CvToolTip {
        text: favorite.tooltip
        shown: !button._withCount && area.containsMouse
    }
}
