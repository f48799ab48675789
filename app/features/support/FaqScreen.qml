pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Support

// The page of /faq: the service's questions, each opening to show its answer as plain text. The
// list is read the first time the page shows and kept for the run; a failure offers to read again.
CvAppBarPage {
    id: screen
    objectName: "faqScreen"

    readonly property string heading: "سوالات متداول"
    readonly property string noneTitle: "هنوز سوالی ثبت نشده"

    readonly property HolderModel faq: HolderModel { provider: "faqProvider" }
    readonly property bool failed: !faq.loading && faq.error !== ""
    readonly property bool loaded: !faq.loading && !failed

    title: heading

    CvSpinner {
        anchors.centerIn: parent
        visible: screen.faq.loading
    }
    CvEmptyState {
        objectName: "faqError"
        anchors.fill: parent
        visible: screen.failed
        icon: "cloud_off"
        title: screen.faq.error
        action: () => screen.faq.invalidate()
    }
    CvEmptyState {
        objectName: "faqNone"
        anchors.fill: parent
        visible: screen.loaded && list.count === 0
        icon: "help_outline"
        title: screen.noneTitle
    }
    ListView {
        id: list
        objectName: "faqList"
        anchors.fill: parent
        visible: screen.loaded && count > 0
        topMargin: 12
        bottomMargin: 12
        boundsBehavior: Flickable.StopAtBounds
        model: screen.faq.model
        delegate: FaqRow {
            required property var record
            required property int index
            x: CvCenteredPadding.side(list.width)
            width: list.width - 2 * x
            question: record.question
            answer: record.answer
            divided: index > 0
        }
    }
}
