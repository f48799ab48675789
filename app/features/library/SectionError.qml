import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A section page's failure: the error's message, and a retry that fetches that page's source again.
CvEmptyState {
    id: view
    objectName: "librarySectionError"

    required property Holder source
    readonly property string retryLabel: "تلاش دوباره"

    icon: "cloud_off"
    title: view.source.error
    actionLabel: view.retryLabel
    action: () => view.source.invalidate()
}
