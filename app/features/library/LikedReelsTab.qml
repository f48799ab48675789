import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Library

// The reels the listener liked, as 9:16 tiles about 150 wide, paged: within 320 px of the end the
// next page is asked for (never twice at once, never past the last); pulled down, the feed is
// read again from its first page.
Item {
    id: tab
    objectName: "likedReelsTab"

    readonly property string emptyTitle: "ریلیزی لایک نکرده‌ای"
    readonly property string emptyText: "در فید ریلز روی قلب بزن تا اینجا جمع شوند."

    readonly property Holder feed: Holder { provider: "reelsFeedProvider"; key: ReelsKeys.liked() }
    readonly property bool failed: !feed.loading && feed.error !== ""
    readonly property bool arrived: feed.hasValue
    readonly property bool hasMore: tab.arrived && tab.feed.value.hasMore
    readonly property bool loadingMore: tab.arrived && tab.feed.value.loadingMore

    // Asks for the next page when the view is near its end.
    function loadMoreNear(view) {
        if (view.contentY + view.height >= view.contentHeight - 320 && tab.hasMore && !tab.loadingMore)
            tab.feed.controller.loadMore()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: tab.failed ? failure : tab.arrived ? grid : skeleton
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: skeleton
        SkeletonGrid { count: 6; aspect: 0.5625 }
    }
    Component {
        id: failure
        SectionError { source: tab.feed }
    }
    Component {
        id: grid
        Item {
            Flickable {
                id: view
                objectName: "likedReelsView"
                anchors.fill: parent
                contentHeight: Math.max(height + 1, tiles.y + tiles.height + (more.visible ? more.height + 16 : 0) + 96)
                boundsBehavior: Flickable.DragOverBounds
                clip: true
                onContentYChanged: tab.loadMoreNear(view)

                StaticGrid {
                    id: tiles
                    objectName: "likedReelsGrid"
                    x: 16
                    y: 16
                    width: parent.width - 32
                    model: tab.feed.controller ? tab.feed.controller.items : null
                    targetWidth: 150
                    aspect: 0.5625
                    delegate: ReelTile {
                        required property var record
                        reel: record
                    }
                }
                CvSpinner {
                    id: more
                    objectName: "likedReelsMore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: tiles.y + tiles.height + 16
                    width: 24
                    height: 24
                    visible: tab.hasMore
                }
            }
            PullToRefresh {
                anchors.fill: parent
                flickable: view
                refreshing: tab.feed.loading
                onRefreshRequested: tab.feed.invalidate()
            }
            CvEmptyState {
                objectName: "likedReelsEmpty"
                anchors.fill: parent
                visible: tiles.cellCount === 0
                icon: "favorite_border"
                title: tab.emptyTitle
                subtitle: tab.emptyText
            }
        }
    }
    // qmllint enable unqualified
}
