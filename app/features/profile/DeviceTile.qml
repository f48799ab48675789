import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// One signed-in device: its platform's icon, its name (with "همین دستگاه" for the device this
// client runs on), its version and last activity, and a button that signs it out.
Item {
    id: tile
    objectName: "deviceTile"

    required property var device
    required property string shownName
    required property string details
    required property string icon
    signal logoutRequested()

    readonly property string currentLabel: "همین دستگاه"
    readonly property string logoutTooltip: "خروج از این دستگاه"

    implicitHeight: 72

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 16

        CvIcon {
            Layout.alignment: Qt.AlignVCenter
            name: tile.icon
            size: 26
            color: CvThemeContext.palette.textMuted
        }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            RowLayout {
                width: parent.width
                spacing: 8

                Text {
                    objectName: "deviceName"
                    Layout.fillWidth: current.visible ? false : true
                    Layout.maximumWidth: parent.width - (current.visible ? current.width + 8 : 0)
                    text: tile.shownName
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: CvThemeContext.textTheme.bodyLarge.font
                    color: CvThemeContext.palette.text
                }
                Rectangle {
                    id: current
                    objectName: "deviceCurrent"
                    visible: tile.device.isCurrent
                    implicitWidth: currentText.implicitWidth + 16
                    implicitHeight: currentText.implicitHeight + 4
                    radius: height / 2
                    color: Qt.alpha(CvThemeContext.palette.accent, 0.18)

                    Text {
                        id: currentText
                        anchors.centerIn: parent
                        text: tile.currentLabel
                        textFormat: Text.PlainText
                        font.family: CvThemeContext.textTheme.labelSmall.font.family
                        font.pixelSize: 11 * CvTextScale.factor
                        color: CvThemeContext.palette.accent
                    }
                }
                Item { Layout.fillWidth: current.visible }
            }
            Text {
                objectName: "deviceDetails"
                width: parent.width
                text: tile.details
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
        }
        RoundIconButton {
            objectName: "deviceLogout"
            Layout.alignment: Qt.AlignVCenter
            glyph: "logout"
            tooltip: tile.logoutTooltip
            onTapped: tile.logoutRequested()
        }
    }
}
