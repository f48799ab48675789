import QtQuick
import Lirafon.Core
import Lirafon.Downloads

// The bar over the desktop downloads list: the title, or the search field in its place while
// searching, and the screen's four buttons; a line under it.
Item {
    id: header
    objectName: "downloadsDesktopHeader"

    required property Item page
    required property DownloadsScreenState screenState

    readonly property string heading: "دانلود شده‌ها"

    implicitHeight: 64

    Text {
        objectName: "downloadsDesktopTitle"
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: actions.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        visible: !header.screenState.searchShown
        text: header.heading
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        font.family: CvThemeContext.textTheme.titleLarge.font.family
        font.pixelSize: CvThemeContext.textTheme.titleLarge.font.pixelSize
        font.weight: Font.Bold
        color: CvThemeContext.palette.text
    }
    // Qt 6.4's Loader cannot make a component bound to its file, which qmllint does not follow.
    // qmllint disable unqualified
    Loader {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: actions.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        active: header.screenState.searchShown
        sourceComponent: DownloadsSearchField { screenState: header.screenState }
    }
    DownloadsActions {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        page: header.page
        screenState: header.screenState
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.4)
    }
}
