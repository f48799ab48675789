import QtQuick
import Lirafon.Widgets
import Lirafon.Library

// One library section on a page of its own, under an app bar of its title: what a hub row opens.
CvAppBarPage {
    id: screen
    objectName: "librarySectionScreen"

    // The title is the app bar's own property: a second one here would hide it from the bar.
    required property string key

    readonly property LibraryScreenState screenState: LibraryScreenState {}

    LibrarySectionPage {
        anchors.fill: parent
        key: screen.key
        screenState: screen.screenState
    }
}
