import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Taste

// The artists whose name holds the taste picker's applied query, or why there are none.
Item {
    id: results

    required property TastePickerScreenState taste

    readonly property bool failed: found.error !== ""

    HolderModel {
        id: found
        // No search is asked for while none is applied.
        provider: results.taste.searching ? "artistSearchProvider" : ""
        key: results.taste.appliedQuery
    }

    CvSpinner {
        objectName: "tasteSearchLoading"
        anchors.centerIn: parent
        width: 28
        height: 28
        visible: results.visible && found.loading
        color: CvThemeContext.palette.accent
    }
    Text {
        objectName: "tasteSearchMessage"
        anchors.centerIn: parent
        width: parent.width
        visible: !found.loading && (results.failed || grid.count === 0)
        text: results.failed ? results.taste.searchFailedText : results.taste.noResultsText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        lineHeight: 1.7
        font.pixelSize: 13.5 * CvTextScale.factor
        color: CvThemeContext.palette.textMuted
    }
    ArtistGrid {
        id: grid
        objectName: "tasteSearchGrid"
        anchors.fill: parent
        visible: !found.loading && !results.failed
        model: found.model
        selection: results.taste.selection
        onToggled: (artistId) => results.taste.toggle(artistId)

        Connections {
            target: results.taste
            function onScrollToTop() { grid.scrollToTop() }
        }
    }
}
