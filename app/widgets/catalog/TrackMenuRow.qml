import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One entry of the track menu: a 22-pixel icon (in the text colour unless given another) and the
// label at 14.5 pixels, with an optional muted hint under it; a tap reports `tapped`. `busy` puts a
// small ring in the icon's place and takes no taps.
Item {
    id: row
    objectName: "trackMenuRow"

    // Which entry it is, for the menu's tests: "favorite", "addToPlaylist", "lyric", …
    property string entry
    property string icon
    property bool filledIcon: false
    property string label
    property string hint
    property color iconColor: CvThemeContext.palette.text
    property color labelColor: CvThemeContext.palette.text
    property bool busy: false
    signal tapped()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: row.hint === "" ? 52 : 64

    CvTapArea {
        id: area
        anchors.fill: parent
        enabled: !row.busy
        onTapped: row.tapped()
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 16

        Item {
            width: 22
            height: parent.height
            CvIcon {
                anchors.centerIn: parent
                visible: !row.busy
                name: row.icon
                rounded: row.filledIcon
                size: 22
                color: row.iconColor
            }
            CvSpinner {
                objectName: "trackMenuRowBusy"
                anchors.centerIn: parent
                visible: row.busy
                width: 22
                height: 22
                color: row.iconColor
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 22 - 16
            spacing: 2

            Text {
                objectName: "trackMenuRowLabel"
                width: parent.width
                text: row.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: CvThemeContext.textTheme.bodyLarge.font.family
                font.pixelSize: 14.5 * CvTextScale.factor
                color: row.labelColor
            }
            Text {
                objectName: "trackMenuRowHint"
                width: parent.width
                visible: row.hint !== ""
                text: row.hint
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
        }
    }
}
