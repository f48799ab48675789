import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Every shared component once, for the pictures of the render test.
Rectangle {
    id: gallery

    property string coverUrl

    color: CvThemeContext.palette.background
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Column {
        anchors.fill: parent
        anchors.topMargin: 16
        spacing: 16

        OfflineBanner { width: parent.width }

        Row {
            x: 16
            spacing: 16
            CvImage { width: 96; height: 96; radius: 12; source: gallery.coverUrl }
            CvImage { width: 96; height: 96; circle: true; source: gallery.coverUrl }
            CvImage { width: 96; height: 96; radius: 12; source: "" }
            CvShimmerBox { width: 96; height: 96; radius: 12 }
            CvBrandMark { size: 48 }
            ProfileAvatar { size: 48; initials: "مر" }
            CvCountBadge { count: 120 }
        }
        Row {
            x: 16
            spacing: 12
            CvGradientButton { label: "پخش"; icon: "play_arrow" }
            CvGradientButton { label: "دانلود همه"; icon: "download"; compact: true }
            CvGradientButton { label: "ادامه"; enabled: false }
        }
        OfflineOnlyNotice { x: 16 }
        AppLogo {
            x: 16
            fallback: Component {
                Row {
                    spacing: 12
                    CvBrandMark { size: 34 }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Product.name
                        font: CvThemeContext.textTheme.titleMedium.font
                        color: CvThemeContext.textTheme.titleMedium.color
                    }
                }
            }
        }
        SkeletonHeader { width: parent.width }
        SkeletonCardRow { width: parent.width }
        SkeletonTrackList { width: parent.width; count: 2; ltr: true }
        SkeletonGrid { x: 16; width: parent.width - 32; count: 6; aspect: 1.4 }
    }
}
