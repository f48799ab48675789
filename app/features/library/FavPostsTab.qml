import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Library

// The albums and singles the listener liked, as a grid of cards; a card opens its post.
Item {
    id: tab
    objectName: "favPostsTab"

    readonly property string emptyTitle: "آلبومی ذخیره نکرده‌ای"

    readonly property HolderModel posts: HolderModel { provider: "favoritePostsProvider" }
    readonly property bool failed: !posts.loading && posts.error !== ""
    readonly property bool arrived: posts.hasValue

    Loader {
        anchors.fill: parent
        sourceComponent: tab.failed ? failure : tab.arrived ? grid : skeleton
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: skeleton
        SkeletonGrid { count: 6; aspect: 0.72 }
    }
    Component {
        id: failure
        SectionError { source: tab.posts }
    }
    Component {
        id: grid
        Item {
            Flickable {
                anchors.fill: parent
                contentHeight: cards.height + 16 + 96
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                StaticGrid {
                    id: cards
                    objectName: "favPostsGrid"
                    x: 16
                    y: 16
                    width: parent.width - 32
                    model: tab.posts.model
                    targetWidth: 190
                    cellHeight: (w) => CvCardSize.postCellHeight(w)
                    delegate: PostCardTile {
                        required property var record
                        card: record
                        onTapped: Deeplink.open(record.deeplink)
                    }
                }
            }
            CvEmptyState {
                objectName: "favPostsEmpty"
                anchors.fill: parent
                visible: cards.cellCount === 0
                icon: "bookmark"
                title: tab.emptyTitle
            }
        }
    }
    // qmllint enable unqualified
}
