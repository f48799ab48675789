pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The paged grid of post cards of one post list (postListProvider of `query`): a skeleton while
// the first page loads, the failure with a retry, a note when the list is empty, else the cards
// in the catalog's grid cells with an optional header above them and a small spinner below while
// pages remain. The next page loads within 600 pixels of the end, and, once after each page
// arrives, when the cards do not fill the view; so a next page that fails is asked for again only
// by scrolling, never in a loop. Pulling the grid down starts the list over from its first page.
Item {
    id: grid
    objectName: "pagedPostGrid"

    // The list to show, a PostListQuery: CatalogKeys.postList(orderby, terms, termKey, kind).
    property var query
    // An optional view above the cards, made by a Loader: declare it in a file without the
    // bound-components pragma.
    property Component header
    // Exactly two columns below the desktop width; else the columns follow the width.
    property bool twoColumnsOnNarrow: false
    // What scrolls, for a page head laid over the grid to follow.
    readonly property Flickable flickable: view

    readonly property Holder posts: Holder {
        provider: "postListProvider"
        key: grid.query
    }
    // The list's paging (PageInfo) once a first page has arrived.
    readonly property var page: grid.posts.value
    readonly property bool more: !!grid.page && grid.page.hasMore
    // The holder's controller is the post list's; its type is known only at run time.
    readonly property var _controller: grid.posts.controller

    readonly property bool _failed: grid.posts.error !== "" && !grid.posts.loading
    readonly property bool _showsGrid: !grid._failed && !!grid.page && !grid.page.isEmpty
    // Changes exactly when a page arrives: a first page, after a build, or a merged next one.
    readonly property string arrival: grid.page && !grid.posts.loading ? grid.page.page + ":" + grid.page.count : ""
    property bool _fillCheckPending: false

    function _loadMore() {
        if (grid.more && grid._controller)
            grid._controller.loadMore()
    }
    // After the next frame, when the cards are laid out.
    function _checkFillAfterFrame() {
        grid._fillCheckPending = true
        if (grid.Window.window)
            grid.Window.window.update()
    }

    onArrivalChanged: grid._checkFillAfterFrame()
    onHeightChanged: grid._checkFillAfterFrame()

    Connections {
        target: grid.Window.window
        enabled: grid._fillCheckPending
        function onFrameSwapped() {
            grid._fillCheckPending = false
            if (grid.visible && grid._showsGrid && !view.filled)
                grid._loadMore()
        }
    }

    SkeletonGrid {
        objectName: "pagedPostGridSkeleton"
        x: CvGrid.padding
        y: 16
        width: grid.width - 2 * CvGrid.padding
        visible: !grid._failed && !grid.page
        count: 8
        aspect: 0.72
    }

    CvEmptyState {
        objectName: "pagedPostGridError"
        anchors.fill: parent
        visible: grid._failed
        icon: "cloud_off"
        title: grid.posts.error
        action: () => grid.posts.invalidate()
    }

    CvEmptyState {
        objectName: "pagedPostGridEmpty"
        anchors.fill: parent
        visible: !grid._failed && !!grid.page && grid.page.isEmpty
        icon: "music_off"
        title: PagedPostGridTexts.empty
    }

    CvGridView {
        id: view
        objectName: "pagedPostGridView"

        // Whether the content reaches past the view, so that it can scroll.
        readonly property bool filled: view.contentHeight + view.topMargin + view.bottomMargin > view.height
        readonly property real spinnerSize: 22
        readonly property real spinnerMargin: 16
        // Below the last row, which ends in its run spacing: the spinner with its margins while
        // pages remain, then 40 of padding.
        readonly property real endPadding: (grid.more ? 2 * view.spinnerMargin + view.spinnerSize : 0) + 40 - CvGrid.runSpacing

        anchors.fill: parent
        visible: grid._showsGrid
        model: grid._controller ? grid._controller.items : null
        targetWidth: 190
        fixedColumns: grid.twoColumnsOnNarrow && !Breakpoints.isDesktopShell(grid.Window.width) ? 2 : 0
        aspect: 0.72
        cellHeightFor: (cellWidth) => CvCardSize.postCellHeight(cellWidth)
        // The header and the spinner stand in the view's margins (an item view's header and
        // footer cannot be made from a bound component in this Qt).
        topMargin: 16 + headerView.height
        bottomMargin: view.endPadding
        // No current card: the view would otherwise scroll to it as the rows arrive and hide the
        // top margin.
        currentIndex: -1
        highlightFollowsCurrentItem: false

        // A header that grows while the view is at its top stays in sight.
        onTopMarginChanged: {
            if (view.contentY <= view.originY)
                view.contentY = view.originY - view.topMargin
        }

        onContentYChanged: {
            if (view.contentY + view.height >= view.originY + view.contentHeight + view.bottomMargin - 600)
                grid._loadMore()
        }

        delegate: PostCardTile {
            required property var record
            card: record
            width: view.cells.cellWidth
            height: view.cells.cellHeight
            onTapped: Deeplink.open(record.deeplink)
        }

        // Declared in the view, the header and the spinner are its own children: they scroll
        // only inside its content.
        Loader {
            id: headerView
            objectName: "pagedPostGridHeader"
            parent: view.contentItem
            x: view.originX - view.leftMargin
            y: view.originY - height
            width: view.width
            active: grid.header !== null
            sourceComponent: grid.header
            // The grid lays its cells out left to right; the header takes the page's direction.
            LayoutMirroring.enabled: grid.LayoutMirroring.enabled
            LayoutMirroring.childrenInherit: true
        }
        CvSpinner {
            objectName: "pagedPostGridMore"
            parent: view.contentItem
            x: view.originX - view.leftMargin + (view.width - width) / 2
            y: view.originY + view.contentHeight - CvGrid.runSpacing + view.spinnerMargin
            width: view.spinnerSize
            height: view.spinnerSize
            visible: grid.more
            color: CvThemeContext.palette.accent
        }
    }

    PullToRefresh {
        anchors.fill: view
        flickable: view
        visible: view.visible
        refreshing: grid.posts.loading && !!grid.page
        onRefreshRequested: grid.posts.invalidate()
    }
}
