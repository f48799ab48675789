import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One line of the desktop track table, laid out left to right: the number or the now-playing bars,
// the cover, the title (in the accent colour while playing) over the singer, the duration when
// known, a lock when the track cannot be played, and the trailing actions. A tap anywhere reports
// `tapped`, also when the row is disabled. Placed inside a PostDesktopScope.
Item {
    id: row
    objectName: "postDesktopTrackRow"

    property int number
    property bool nowPlaying: false
    property string title
    property string singer
    property string cover
    signal tapped()
    // Shown only above 0.
    property int durationSeconds: 0
    property bool disabled: false
    property Item trailing: null
    // The user's digit choice (CvNumberFormatting.cvLatinDigits of the screen).
    property bool latinDigits: true

    implicitWidth: 720
    implicitHeight: 12 + 56 + 12
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    // Under the trailing actions, so that they take their own taps.
    CvTapArea {
        id: area
        anchors.fill: parent
        onTapped: row.tapped()
    }

    Item {
        id: numberColumn
        x: 40
        width: 34
        height: parent.height

        NowPlayingBars {
            objectName: "postDesktopTrackRowBars"
            anchors.verticalCenter: parent.verticalCenter
            barsHeight: 16
            visible: row.nowPlaying
            animating: visible
        }
        Text {
            objectName: "postDesktopTrackRowNumber"
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.nowPlaying
            text: row.number
            font.family: "Poppins"
            font.pixelSize: 13 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
    }
    CvImage {
        id: coverImage
        objectName: "postDesktopTrackRowCover"
        anchors.left: numberColumn.right
        anchors.verticalCenter: parent.verticalCenter
        width: 56
        height: 56
        radius: 8
        source: row.cover
    }
    Column {
        anchors.left: coverImage.right
        anchors.leftMargin: 16
        anchors.right: duration.visible ? duration.left : lock.visible ? lock.left : trailingSlot.left
        anchors.rightMargin: duration.visible ? 16 : lock.visible ? 12 : 8
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "postDesktopTrackRowTitle"
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
            font.family: CvThemeContext.textTheme.titleSmall.font.family
            font.weight: CvThemeContext.textTheme.titleSmall.font.weight
            font.pixelSize: 14 * CvTextScale.factor
            color: row.nowPlaying ? CvThemeContext.palette.accent : CvThemeContext.palette.text
        }
        Text {
            objectName: "postDesktopTrackRowSinger"
            width: parent.width
            visible: row.singer !== ""
            text: row.singer
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
    }
    Text {
        id: duration
        objectName: "postDesktopTrackRowDuration"
        anchors.right: lock.visible ? lock.left : trailingSlot.left
        anchors.rightMargin: lock.visible ? 12 : 8
        anchors.verticalCenter: parent.verticalCenter
        visible: row.durationSeconds > 0
        text: visible ? CvFormat.duration(row.durationSeconds * 1000, row.latinDigits) : ""
        font.family: row.latinDigits ? "Poppins" : CvThemeContext.textTheme.bodySmall.font.family
        font.pixelSize: 13 * CvTextScale.factor
        color: CvThemeContext.palette.textMuted
    }
    CvIcon {
        id: lock
        objectName: "postDesktopTrackRowLock"
        anchors.right: trailingSlot.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: row.disabled
        name: "lock"
        size: 18
        color: CvThemeContext.palette.textMuted
    }
    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        width: row.trailing ? row.trailing.width : 0
        height: row.trailing ? row.trailing.height : 0
        children: row.trailing ? [row.trailing] : []
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.25)
    }
}
