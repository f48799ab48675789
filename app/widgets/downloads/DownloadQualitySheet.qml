import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets

// The sheet of showDownloadQualitySheet: the title and the subtitle over the track's download
// links (or a spinner, or why there is none), the switch that stops the question, and "دانلود",
// which settles the choice whatever it is. Dismissed, it answers nothing.
CvBottomSheet {
    id: sheet
    objectName: "downloadQualitySheet"

    required property DownloadQualitySheetState state
    required property string subtitle
    required property SheetOutcome outcome

    Column {
        objectName: "downloadQualityBody"
        width: parent ? parent.width : 0
        bottomPadding: 16
        spacing: 4

        Text {
            objectName: "downloadQualityTitle"
            width: parent.width
            leftPadding: 20
            rightPadding: 20
            text: sheet.state.title
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.titleMedium.font
            color: CvThemeContext.palette.text
        }
        Text {
            objectName: "downloadQualitySubtitle"
            width: parent.width
            leftPadding: 20
            rightPadding: 20
            visible: sheet.subtitle !== ""
            text: sheet.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: CvThemeContext.textTheme.bodySmall.font.family
            font.pixelSize: 12.5 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
        Item { width: 1; height: 8 }

        CvSpinner {
            objectName: "downloadQualityLoading"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: sheet.state.loading
            width: 24
            height: 24
        }
        Text {
            objectName: "downloadQualityNote"
            width: parent.width
            leftPadding: 20
            rightPadding: 20
            visible: sheet.state.failed || (!sheet.state.loading && sheet.state.linkCount === 0)
            text: sheet.state.failed ? sheet.state.linksFailedText : sheet.state.noLinksText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.bodyMedium.font
            color: CvThemeContext.palette.textMuted
        }
        ListView {
            objectName: "downloadQualityLinks"
            width: parent.width
            height: Math.min(contentHeight, 52 * 5)
            visible: !sheet.state.failed && sheet.state.linkCount > 0
            interactive: contentHeight > height
            clip: true
            model: sheet.state.links
            delegate: QualityOption {
                id: option
                required property downloadLink record
                width: ListView.view.width
                key: option.record.quality
                title: sheet.state.labelOf(option.record) // qmllint disable unqualified
                selected: option.record.quality === sheet.state.selection // qmllint disable unqualified
                onChosen: sheet.state.select(option.record.quality) // qmllint disable unqualified
            }
        }

        Item {
            width: parent.width
            height: Math.max(dontAsk.implicitHeight, dontAskTexts.implicitHeight) + 16
            Column {
                id: dontAskTexts
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: dontAsk.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width
                    text: sheet.state.dontAskAgainLabel
                    textFormat: Text.PlainText
                    font.family: CvThemeContext.textTheme.bodyLarge.font.family
                    font.pixelSize: 14.5 * CvTextScale.factor
                    color: CvThemeContext.palette.text
                }
                Text {
                    width: parent.width
                    text: sheet.state.dontAskAgainHint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: CvThemeContext.textTheme.bodySmall.font.family
                    font.pixelSize: 12 * CvTextScale.factor
                    color: CvThemeContext.palette.textMuted
                }
            }
            CvSwitch {
                id: dontAsk
                objectName: "downloadQualityDontAsk"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                checked: sheet.state.dontAskAgain
                onToggled: sheet.state.dontAskAgain = checked
            }
        }
        CvButton {
            objectName: "downloadQualityConfirm"
            x: 20
            width: parent.width - 40
            icon: "download"
            label: sheet.state.downloadLabel
            onClicked: {
                sheet.outcome.settle(true)
                sheet.close()
            }
        }
    }
}
