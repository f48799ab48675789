import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets

// One track of a list, laid out left to right: its number or the now-playing bars (only when a
// number is given), the cover or a leading picture, the title over the subtitle, a lock when the
// track cannot be played, and the trailing view. A tap anywhere reports `tapped`, also when the
// row is disabled.
Item {
    id: row
    objectName: "trackRow"

    // The title, the singer and the cover come from the track, and a track that cannot be played
    // disables the row, unless the caller sets them itself (a post's card in a list).
    property trackLight track
    property string title: track.title
    property string subtitle: track.singer
    property string cover: track.cover
    // The number shown at the start, or -1 for no number slot.
    property int index: -1
    // Stands at the end of the row (the row's actions).
    property Item trailing: null
    property bool disabled: !track.hasSource
    // Takes the cover's place (a playlist's mosaic).
    property Item leading: null
    property bool divider: false
    property bool nowPlaying: false
    signal tapped()

    implicitWidth: 320
    implicitHeight: 68
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    // Under the trailing view, so that its buttons take their own taps.
    CvTapArea {
        id: area
        anchors.fill: parent
        onTapped: row.tapped()
    }

    Item {
        id: slot
        objectName: "trackRowIndexSlot"
        x: 16
        width: 24
        height: parent.height
        visible: row.index >= 0

        // Made only for the playing row: a list shows many rows and plays one of them.
        Loader {
            anchors.centerIn: parent
            active: row.nowPlaying
            sourceComponent: NowPlayingBars {
                objectName: "trackRowBars"
                barsHeight: 14
                animating: visible
            }
        }
        Text {
            objectName: "trackRowIndex"
            anchors.fill: parent
            visible: !row.nowPlaying
            text: row.index
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: "Poppins"
            font.pixelSize: 12 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
    }

    CvImage {
        id: coverImage
        objectName: "trackRowCover"
        x: slot.visible ? slot.x + slot.width + 8 : 16
        anchors.verticalCenter: parent.verticalCenter
        width: 52
        height: 52
        radius: 8
        source: row.cover
        visible: !row.leading
    }
    Item {
        objectName: "trackRowLeading"
        x: coverImage.x
        anchors.verticalCenter: parent.verticalCenter
        width: 52
        height: 52
        children: row.leading ? [row.leading] : []
    }

    Column {
        id: texts
        anchors.left: coverImage.right
        anchors.leftMargin: 12
        anchors.right: row.disabled ? lock.left : trailingSlot.left
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "trackRowTitle"
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
            font.family: CvThemeContext.textTheme.titleSmall.font.family
            font.weight: CvThemeContext.textTheme.titleSmall.font.weight
            font.pixelSize: 14 * CvTextScale.factor
            color: CvThemeContext.textTheme.titleSmall.color
        }
        Text {
            objectName: "trackRowSubtitle"
            width: parent.width
            visible: row.subtitle !== ""
            text: row.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
    }

    // Made only for a track that cannot be played: a list shows many rows and few of them locked.
    Loader {
        id: lock
        anchors.right: trailingSlot.left
        anchors.verticalCenter: parent.verticalCenter
        active: row.disabled
        sourceComponent: CvIcon {
            objectName: "trackRowLock"
            name: "lock"
            size: 18
            color: CvThemeContext.palette.textMuted
        }
    }
    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: row.trailing ? row.trailing.width : 0
        height: row.trailing ? row.trailing.height : 0
        children: row.trailing ? [row.trailing] : []
    }

    Rectangle {
        objectName: "trackRowDivider"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        visible: row.divider
        color: Qt.alpha(CvThemeContext.palette.border, 0.25)
    }

}
