import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The pages' pills, the favourite and follow buttons in both of their states, over a cover blurred
// as the page headers blur it, for the pictures of the render test.
Rectangle {
    id: gallery

    property string coverUrl

    color: CvThemeContext.palette.background
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Image {
        objectName: "blurredCover"
        width: parent.width
        height: 240
        source: BlurredCovers.source(gallery.coverUrl, 38)
        fillMode: Image.PreserveAspectCrop
    }
    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        RowLayout {
            width: parent.width
            spacing: 12
            CvPlayButton { objectName: "widePlay"; wide: true }
            FollowButton { objectName: "follow"; termId: 104; following: false }
        }
        Row {
            spacing: 12
            CvPlayButton { objectName: "play" }
            CvOutlineButton { objectName: "download"; icon: "download"; label: "دانلود آلبوم" }
            FavoriteButton { objectName: "albumHeart"; album: true; postId: 1043; isFav: true; count: 1234 }
            FavoriteButton { objectName: "trackHeart"; postId: 1043; trackIndex: 0; isFav: false }
        }
        Row {
            spacing: 12
            FollowButton { objectName: "following"; termId: 107; following: true }
            FavoriteButton { album: true; postId: 1001; isFav: false; count: 0 }
            FavoriteButton { postId: 1001; trackIndex: 0; isFav: true }
        }
    }
}
