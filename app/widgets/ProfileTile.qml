import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// A row of the account and settings lists: the icon, the title with an optional subtitle, and at
// the end the given trailing item, or else the count's badge and a chevron when the row has an
// action. A dangerous row shows its icon and title in the accent.
Item {
    id: tile
    objectName: "profileTile"

    required property string icon
    required property string title
    property string subtitle
    // Replaces the built trailing part.
    property Component trailing: null
    property int count: 0
    property bool danger: false
    // A function run on a tap; without one the row is not a link.
    property var action: null

    readonly property color _tint: danger ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted

    implicitWidth: 320
    implicitHeight: Math.max(56, texts.implicitHeight + 20)

    // Beneath the row, so that a trailing part's own controls take their taps. A row that is a
    // link is a stop of the Tab order, and Enter or Space follows it.
    CvTapArea {
        id: area
        objectName: "profileTileTap"
        anchors.fill: parent
        enabled: tile.action !== null
        onTapped: tile.action.call(null)
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 16

        CvIcon {
            Layout.alignment: Qt.AlignVCenter
            name: tile.icon
            size: 22
            color: tile._tint
        }
        Column {
            id: texts
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Text {
                objectName: "profileTileTitle"
                width: parent.width
                text: tile.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font: CvThemeContext.textTheme.bodyLarge.font
                color: tile.danger ? CvThemeContext.palette.accent : CvThemeContext.palette.text
            }
            Text {
                width: parent.width
                visible: tile.subtitle !== ""
                text: tile.subtitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
        }
        Loader {
            Layout.alignment: Qt.AlignVCenter
            active: tile.trailing !== null
            visible: active
            sourceComponent: tile.trailing
        }
        Row {
            Layout.alignment: Qt.AlignVCenter
            visible: tile.trailing === null && (tile.count > 0 || tile.action !== null)
            spacing: 8

            CvCountBadge {
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.count > 0
                count: tile.count
            }
            CvMirroredIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.action !== null
                // chevron_right, mirrored: it points along the reading direction.
                name: "chevron_right"
                size: 22
                color: CvThemeContext.palette.textMuted
            }
        }
    }
}
