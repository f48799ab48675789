pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Taste

// The taste picker's grid of artists: three columns, each artist picked or not, and a small
// spinner after the last row while more artists are to come. Dragging it takes the focus from the
// search field, so that an on-screen keyboard goes away.
Item {
    id: grid

    property alias model: view.model
    readonly property alias count: view.count
    // The picked artists' ids.
    property var selection: []
    property bool more: false
    // Whether the rows reach below the view, so that it can scroll.
    readonly property bool filled: Math.ceil(view.count / 3) * view.cellHeight > view.height

    signal toggled(var artistId)
    // Scrolled to within 600 pixels of the end.
    signal nearEnd()

    function scrollToTop() { view.positionViewAtBeginning() }

    GridView {
        id: view
        objectName: "tasteArtistGridView"
        anchors.fill: parent
        // Three cells, each with the gap after it; the last gap reaches past the end edge.
        anchors.rightMargin: -columnGap

        readonly property real columnGap: 14
        readonly property real rowGap: 18
        readonly property real pickHeight: 135

        cellWidth: width / 3
        cellHeight: pickHeight + rowGap
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onMovementStarted: forceActiveFocus()
        onContentYChanged: {
            if (contentY - originY + height >= contentHeight + bottomMargin - 600)
                grid.nearEnd()
        }

        delegate: ArtistPick {
            required property var record
            width: view.cellWidth - view.columnGap
            height: view.pickHeight
            name: record.name
            image: record.image
            selected: grid.selection.indexOf(record.id) !== -1
            onTapped: grid.toggled(record.id)
        }

        // The spinner after the last row stands in the view's bottom margin (an item view's
        // footer cannot be made from a bound component in this Qt).
        bottomMargin: grid.more ? 48 : 0

        CvSpinner {
            objectName: "tasteLoadingCell"
            x: (view.width - view.columnGap - width) / 2
            y: view.originY + view.contentHeight + 13
            width: 22
            height: 22
            strokeWidth: 2
            visible: grid.more
            color: CvThemeContext.palette.accent
        }
    }
}
