import QtQuick
import Lirafon.Widgets
import Lirafon.Library

// One library section on a page of its own, under an app bar of its title: what a hub row opens.
CvAppBarPage {
    id: screen
    objectName: "librarySectionScreen"

    required property string key
    required property string title

    readonly property LibraryScreenState screenState: LibraryScreenState {}

    LibrarySectionPage {
        anchors.fill: parent
        key: screen.key
        screenState: screen.screenState
    }
}
