import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Profile

// The page of /legal: a legal text of the service under its title, as plain paragraphs in one
// read-only text, so that a selection runs across paragraphs. When the text cannot be read or
// there is none, a web link is offered in the browser.
CvAppBarPage {
    id: screen
    objectName: "legalScreen"

    property string url

    readonly property string failedTitle: "متن بارگذاری نشد."
    readonly property string emptyTitle: "متنی برای نمایش پیدا نشد."
    readonly property string openInBrowserLabel: "باز کردن در مرورگر"

    readonly property LegalScreenState legal: LegalScreenState {
        url: screen.url
        onStatusChanged: if (status === LegalScreenState.Shown) fill(body.textDocument)
    }

    Item {
        anchors.fill: parent

        CvSpinner {
            anchors.centerIn: parent
            visible: screen.legal.status === LegalScreenState.Loading
        }
        CvEmptyState {
            objectName: "legalEmpty"
            anchors.fill: parent
            visible: screen.legal.status === LegalScreenState.Failed || screen.legal.status === LegalScreenState.Empty
            icon: "description"
            title: screen.legal.status === LegalScreenState.Failed ? screen.failedTitle : screen.emptyTitle
            actionLabel: screen.legal.canOpenExternal ? screen.openInBrowserLabel : ""
            action: screen.legal.canOpenExternal ? () => screen.legal.openExternal() : null
        }
        Flickable {
            id: scroller
            objectName: "legalScroller"
            anchors.fill: parent
            visible: screen.legal.status === LegalScreenState.Shown
            contentWidth: width
            contentHeight: body.height + 32
            boundsBehavior: Flickable.StopAtBounds

            TextEdit {
                id: body
                objectName: "legalText"
                x: CvCenteredPadding.side(scroller.width) + 16
                y: 16
                width: scroller.width - 2 * x
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font: CvThemeContext.textTheme.bodyMedium.font
                color: CvThemeContext.palette.text
                selectionColor: Qt.alpha(CvThemeContext.palette.accent, 0.35)
                selectedTextColor: CvThemeContext.palette.text
            }
        }
    }

    Component.onCompleted: if (legal.status === LegalScreenState.Shown) legal.fill(body.textDocument)
}
