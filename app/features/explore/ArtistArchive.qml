pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// The archive of every artist, page by page, as a grid of artist tiles about 130 wide. The next
// page loads when the view comes within 600 pixels of its end and, once after each page arrives,
// when the artists do not fill the view; so a page that fails is asked for again by a scroll, not
// on every frame. The loaded pages stay in their holder when the page closes.
Item {
    id: archive
    objectName: "artistArchive"

    Holder {
        id: artists
        provider: "artistArchiveProvider"
    }
    // The paging (a PageInfo), once loaded.
    readonly property var page: artists.value
    readonly property int arrivedPage: archive.page ? archive.page.page : 0
    readonly property bool more: !!archive.page && archive.page.hasMore
    // The holder's controller is the paged list's; its type is known only at run time.
    readonly property var _controller: artists.controller
    property bool _fillCheckPending: false

    function _maybeLoadMore() {
        if (archive.visible && archive.more && archive._controller && view.remaining < 600)
            archive._controller.loadMore()
    }
    // After the next frame, when the rows are laid out.
    function _checkAfterFrame() {
        archive._fillCheckPending = true
        if (archive.Window.window)
            archive.Window.window.update()
    }

    onArrivedPageChanged: archive._checkAfterFrame()
    onHeightChanged: archive._checkAfterFrame()

    Connections {
        target: archive.Window.window
        enabled: archive._fillCheckPending
        function onFrameSwapped() {
            archive._fillCheckPending = false
            archive._maybeLoadMore()
        }
    }

    SkeletonGrid {
        x: 16
        y: 16
        width: parent.width - 32
        visible: artists.loading && !archive.page
        count: 9
        aspect: 0.78
    }
    LoadFailure {
        anchors.fill: parent
        visible: artists.error !== "" && !artists.loading && !archive.page
        holder: artists
    }
    CvEmptyState {
        objectName: "artistArchiveEmpty"
        anchors.fill: parent
        visible: !!archive.page && archive.page.count === 0
        icon: "person_off"
        title: TermPages.noArtists
    }
    CvGridView {
        id: view
        objectName: "artistArchiveGrid"
        anchors.fill: parent
        visible: !!archive.page && archive.page.count > 0
        model: archive._controller ? archive._controller.items : null
        targetWidth: 130
        cellHeightFor: (w) => CvCardSize.artistCellHeight(w)
        topMargin: 16
        // The progress indicator stands in the bottom margin, while pages are left.
        bottomMargin: archive.more ? 22 + 2 * 20 : 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // How far the content reaches below the visible part.
        readonly property real remaining: originY + contentHeight + bottomMargin - contentY - height
        onContentYChanged: archive._maybeLoadMore()

        delegate: ArtistTile {
            required property var record
            artist: record
            width: view.cells.cellWidth
            height: view.cells.cellHeight
            onTapped: Deeplink.open(record.deeplink)
        }

        CvSpinner {
            objectName: "artistArchiveMore"
            x: (view.width - width) / 2
            y: view.originY + view.contentHeight + 20
            width: 22
            height: 22
            strokeWidth: 2
            visible: archive.more
            color: CvThemeContext.palette.accent
        }
    }
}
