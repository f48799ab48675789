import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The plain app bar of the artist page's failure and no-works views: the back button outside the
// desktop shell, and the title when there is one.
Item {
    id: bar
    objectName: "artistAppBar"

    property string title
    property bool backShown: true

    height: 56

    CvBackButton {
        objectName: "artistBack"
        anchors.verticalCenter: parent.verticalCenter
        // The leading edge: the right, once the layout is mirrored.
        anchors.left: parent.left
        anchors.leftMargin: 12
        visible: bar.backShown
    }
    Text {
        objectName: "artistAppBarTitle"
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: bar.backShown ? 56 : 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        text: bar.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: CvThemeContext.components.appBar.titleStyle.font
        color: CvThemeContext.components.appBar.foreground
    }
}
