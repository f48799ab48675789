import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Library

// The library on a compact window: one row per section with its count; a row opens its section
// on a page of its own.
CvAppBarPage {
    id: hub
    objectName: "libraryHub"

    required property LibraryScreenState screenState
    required property string heading

    title: hub.heading

    ListView {
        objectName: "libraryHubRows"
        anchors.fill: parent
        model: hub.screenState.sections
        bottomMargin: 96
        boundsBehavior: Flickable.StopAtBounds
        delegate: HubRow {
            required property librarySection record
            objectName: "hubRow_" + record.key
            width: ListView.view.width
            section: record
            onTapped: Router.pushPage("LibrarySectionScreen", { key: record.key, title: record.title })
        }
    }
}
