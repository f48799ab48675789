import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// The page of the explore branch (/explore): the groups of the explore reply, one row of artists
// or terms each, under the row of the artists the user follows; a skeleton while they load, the
// failure's message with a retry, and a note when there are no groups. A pull past the top reads
// the groups again. Outside the desktop shell the page has its own app bar.
Rectangle {
    id: screen
    objectName: "exploreScreen"

    readonly property ExploreScreenState explore: ExploreScreenState {}
    readonly property HolderModel groups: HolderModel { provider: "exploreProvider" }
    readonly property bool appBarShown: screen.explore.showsAppBar(Window.width)

    color: CvThemeContext.palette.background

    Item {
        id: appBar
        objectName: "exploreAppBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: screen.appBarShown ? 56 : 0
        visible: screen.appBarShown

        Text {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            horizontalAlignment: Text.AlignLeft
            text: screen.explore.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: CvThemeContext.components.appBar.titleStyle.font
            color: CvThemeContext.components.appBar.foreground
        }
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        SkeletonSectionRows {
            anchors.fill: parent
            visible: screen.explore.view === ExploreScreenState.Skeleton
        }
        CvEmptyState {
            objectName: "exploreFailure"
            anchors.fill: parent
            visible: screen.explore.view === ExploreScreenState.Failure
            icon: "cloud_off"
            title: screen.explore.errorText
            action: () => screen.explore.reload()
        }
        CvEmptyState {
            objectName: "exploreNoGroups"
            anchors.fill: parent
            visible: screen.explore.view === ExploreScreenState.Empty
            icon: "explore_off"
            title: screen.explore.noGroupsText
        }
        GroupList {
            id: groupList
            anchors.fill: parent
            visible: screen.explore.view === ExploreScreenState.Groups
            model: screen.groups.model
            explore: screen.explore
        }
        PullToRefresh {
            anchors.fill: groupList
            visible: groupList.visible
            flickable: groupList
            refreshing: screen.explore.refreshing
            onRefreshRequested: screen.explore.reload()
        }
    }
}
