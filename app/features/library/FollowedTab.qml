import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Library

// The artists the listener follows, as a grid of tiles; a tile opens its artist.
Item {
    id: tab
    objectName: "followedTab"

    readonly property string emptyTitle: "هنرمندی را دنبال نمی‌کنی"
    readonly property string emptyText: "هنرمندان مورد علاقه‌ات را دنبال کن تا اینجا ببینی."

    readonly property HolderModel artists: HolderModel { provider: "followedArtistsProvider" }
    readonly property bool failed: !artists.loading && artists.error !== ""
    readonly property bool arrived: artists.hasValue

    Loader {
        anchors.fill: parent
        sourceComponent: tab.failed ? failure : tab.arrived ? grid : skeleton
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: skeleton
        SkeletonGrid { count: 9; aspect: 0.78 }
    }
    Component {
        id: failure
        SectionError { source: tab.artists }
    }
    Component {
        id: grid
        Item {
            Flickable {
                anchors.fill: parent
                contentHeight: tiles.height + 16 + 96
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                StaticGrid {
                    id: tiles
                    objectName: "followedGrid"
                    x: 16
                    y: 16
                    width: parent.width - 32
                    model: tab.artists.model
                    targetWidth: 130
                    cellHeight: (w) => CvCardSize.artistCellHeight(w)
                    delegate: ArtistTile {
                        required property var record
                        artist: record
                        onTapped: Deeplink.open(record.deeplink)
                    }
                }
            }
            CvEmptyState {
                objectName: "followedEmpty"
                anchors.fill: parent
                visible: tiles.cellCount === 0
                icon: "person_add"
                title: tab.emptyTitle
                subtitle: tab.emptyText
            }
        }
    }
    // qmllint enable unqualified
}
