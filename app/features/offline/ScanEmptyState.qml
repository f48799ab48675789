import QtQuick
import Lirafon.Widgets
import Lirafon.Offline

// The empty index: while the first scan runs, that the files are being found; otherwise an
// invitation to start a scan.
CvEmptyState {
    id: empty
    objectName: "offlineEmptyState"

    required property OfflineScreenState screenState

    readonly property string scanningTitle: "در حال اسکن دستگاه…"
    readonly property string scanningSubtitle: "کمی صبر کن، فایل‌های صوتی پیدا و فهرست می‌شوند."
    readonly property string idleTitle: "فایلی پیدا نشد"
    readonly property string idleSubtitle: "پوشهٔ موسیقی‌ات را انتخاب کن تا آهنگ‌های دستگاه اینجا بیایند."
    readonly property string startLabel: "شروع اسکن"

    icon: screenState.scanning ? "search" : "library_music"
    title: screenState.scanning ? scanningTitle : idleTitle
    subtitle: screenState.scanning ? scanningSubtitle : idleSubtitle
    actionLabel: screenState.scanning ? "" : startLabel
    action: screenState.scanning ? null : () => empty.screenState.startScan(false)
}
