import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A refusal of playback as a sheet, in one centred column: a round badge of the brand gradient
// with a white icon, the title, the message, a filled action button and a text button that only
// closes. The action closes the sheet first; what follows belongs to the opener, since the sheet
// is gone by then.
CvBottomSheet {
    id: sheet
    objectName: "playbackSheet"

    property string title
    property string message
    property string icon
    property string actionLabel
    signal actionChosen()

    Column {
        width: parent ? parent.width : 0
        topPadding: 8
        bottomPadding: 24
        leftPadding: 24
        rightPadding: 24
        spacing: 12

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            CvGradientFill {
                anchors.fill: parent
                radius: width / 2
            }
            CvIcon {
                anchors.centerIn: parent
                name: sheet.icon
                size: 32
                color: "white"
            }
        }
        Text {
            objectName: "playbackSheetTitle"
            width: parent.width - 48
            text: sheet.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: CvThemeContext.textTheme.titleLarge.font
            color: CvThemeContext.palette.text
        }
        Text {
            objectName: "playbackSheetMessage"
            width: parent.width - 48
            text: sheet.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
        Item {
            width: 1
            height: 4
        }
        CvButton {
            objectName: "playbackSheetAction"
            width: parent.width - 48
            label: sheet.actionLabel
            onClicked: {
                sheet.close()
                sheet.actionChosen()
            }
        }
        CvButton {
            objectName: "playbackSheetLater"
            anchors.horizontalCenter: parent.horizontalCenter
            kind: "text"
            label: PlayActions.laterLabel
            onClicked: sheet.close()
        }
    }
}
