import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The side panel's title line with its close button.
Item {
    id: header
    objectName: "panelHeader"

    property string title
    signal closeRequested()

    // The insets are physical: 16 on the left, 12 at the top, 8 on the right.
    readonly property bool _mirrored: header.LayoutMirroring.enabled

    implicitHeight: row.implicitHeight + 12

    RowLayout {
        id: row
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: header._mirrored ? 8 : 16
        anchors.rightMargin: header._mirrored ? 16 : 8
        spacing: 0

        Text {
            objectName: "panelHeaderTitle"
            Layout.fillWidth: true
            text: header.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: CvThemeContext.textTheme.titleSmall.font
            color: CvThemeContext.palette.text
        }
        PlayerIconButton {
            objectName: "panelHeaderClose"
            glyph: "close"
            iconSize: 20
            color: CvThemeContext.palette.text
            tooltip: PlayerTexts.close
            onTapped: header.closeRequested()
        }
    }
}
