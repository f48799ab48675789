import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon

// Shown in place of the root view when start-up fails: why, in Persian, and below it the setting
// that was refused or the error's text, left to right as it was written.
Rectangle {
    id: view
    objectName: "startupFailureView"

    required property string reason
    required property string detail

    readonly property var _theme: CvThemeContext.theme

    color: CvThemeContext.palette.background
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Column {
        anchors.centerIn: parent
        width: Math.min(520, view.width - 48)
        spacing: 12

        CvIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 48
            color: CvThemeContext.palette.textMuted
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "لیرا فون باز نشد"
            font: view._theme.textTheme.titleLarge.font
            color: view._theme.textTheme.titleLarge.color
        }
        Text {
            objectName: "startupFailureReason"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: view.reason
            font: view._theme.textTheme.bodyMedium.font
            color: CvThemeContext.palette.textMuted
        }
        Rectangle {
            visible: view.detail !== ""
            width: parent.width
            height: detailText.implicitHeight + 24
            radius: 10
            color: CvThemeContext.palette.surface
            border.width: 1
            border.color: CvThemeContext.palette.border

            Text {
                id: detailText
                objectName: "startupFailureDetail"
                anchors.fill: parent
                anchors.margins: 12
                LayoutMirroring.enabled: false
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WrapAnywhere
                textFormat: Text.PlainText
                // The left-to-right mark keeps the value in its own order whatever it starts with.
                text: "\u200e" + view.detail
                font: view._theme.textTheme.bodyMedium.font
                color: CvThemeContext.palette.text
            }
        }
    }
}
