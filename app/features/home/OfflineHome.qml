import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The home page in offline mode: the note that only downloads can be used, then the view that
// nothing can be played offline. The list of completed downloads comes with the downloads.
Flickable {
    id: page
    objectName: "offlineHome"

    readonly property string emptyTitle: "چیزی برای پخش آفلاین نیست"
    readonly property string emptySubtitle: "وقتی اینترنت وصل شد، آهنگ‌های محبوبت را دانلود کن تا همین‌جا بدون اینترنت در دسترس باشند."

    contentHeight: column.height
    clip: true

    Column {
        id: column
        width: page.width
        topPadding: 20
        bottomPadding: 32

        OfflineOnlyNotice {
            x: 16
        }
        Item { width: 1; height: 20 }
        CvEmptyState {
            objectName: "offlineHomeEmpty"
            width: parent.width
            icon: "download"
            title: page.emptyTitle
            subtitle: page.emptySubtitle
        }
    }
}
