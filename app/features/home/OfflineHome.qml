import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The home page in offline mode: the note that only downloads can be used, then the finished
// downloads under "دانلودشده‌ها", each playing them all from itself off disk, or, with none (or
// while they load), the view that nothing can be played offline.
CompletedDownloadsList {
    id: page
    objectName: "offlineHome"

    readonly property string downloadedTitle: "دانلودشده‌ها"
    readonly property string emptyTitle: "چیزی برای پخش آفلاین نیست"
    readonly property string emptySubtitle: "وقتی اینترنت وصل شد، آهنگ‌های محبوبت را دانلود کن تا همین‌جا بدون اینترنت در دسترس باشند."

    bottomMargin: 32
    // The two views are made by the list, from this file's scope.
    // qmllint disable unqualified
    leading: Column {
        width: page.width
        topPadding: 20

        OfflineOnlyNotice {
            x: 16
        }
        Item { width: 1; height: 20 }
        SectionHeader {
            objectName: "offlineHomeDownloadsTitle"
            width: parent.width
            visible: !page.empty
            ltr: false
            title: page.downloadedTitle
        }
    }
    emptyView: CvEmptyState {
        objectName: "offlineHomeEmpty"
        icon: "download"
        title: page.emptyTitle
        subtitle: page.emptySubtitle
    }
    // qmllint enable unqualified
}
