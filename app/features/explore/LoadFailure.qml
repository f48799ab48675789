import QtQuick
import Lirafon.Widgets

// A failed read in place of what it would have shown: the message (the service's own, or the
// general one) and a retry that reloads only the holder that failed.
CvEmptyState {
    id: failure
    objectName: "loadFailure"

    required property var holder

    icon: "cloud_off"
    title: failure.holder.error
    action: () => failure.holder.invalidate()
}
