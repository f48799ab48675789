import QtQuick
import Lirafon.Core
import Lirafon.Taste

// The popular artists of the taste picker, paged: the next page loads within 600 pixels of the end
// and, once after each page arrives, when the artists do not fill the view (so a next page that
// fails is asked for again only by scrolling, not on every frame).
ArtistGrid {
    id: grid
    objectName: "tastePopularGrid"

    required property TastePickerScreenState taste
    required property Holder popular

    // The popular list's paging (a PageInfo), once loaded.
    readonly property var page: grid.popular.value
    readonly property int arrivedPage: grid.page ? grid.page.page : 0
    property bool _fillCheckPending: false
    // The holder's controller is the paged list's; its type is known only at run time.
    readonly property var _controller: grid.popular.controller

    model: grid._controller ? grid._controller.items : null
    selection: grid.taste.selection
    more: !!grid.page && grid.page.hasMore

    function loadMore() {
        if (grid.visible && grid._controller)
            grid._controller.loadMore()
    }
    // After the next frame, when the rows are laid out.
    function checkFillAfterFrame() {
        grid._fillCheckPending = true
        if (grid.Window.window)
            grid.Window.window.update()
    }

    onToggled: (artistId) => grid.taste.toggle(artistId)
    onNearEnd: grid.loadMore()
    onArrivedPageChanged: grid.checkFillAfterFrame()
    onHeightChanged: grid.checkFillAfterFrame()
    Component.onCompleted: grid.checkFillAfterFrame()

    Connections {
        target: grid.Window.window
        enabled: grid._fillCheckPending
        function onFrameSwapped() {
            grid._fillCheckPending = false
            if (grid.more && !grid.filled)
                grid.loadMore()
        }
    }
    Connections {
        target: grid.taste
        function onScrollToTop() { grid.scrollToTop() }
    }
}
