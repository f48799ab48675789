import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Search

// What a search without any result shows: a crossed-out search, a note, and a button that clears
// the search.
Item {
    id: view
    objectName: "searchNoResults"

    signal clearRequested()

    Column {
        anchors.centerIn: parent
        width: Math.max(0, view.width - 80)
        spacing: 0

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 110
            height: 110
            radius: width / 2
            color: CvThemeContext.palette.surface
            border.width: 1
            border.color: CvThemeContext.palette.border

            CvIcon {
                anchors.centerIn: parent
                name: "search_off"
                size: 52
                color: CvThemeContext.palette.accent
            }
        }
        Item { width: 1; height: 20 }
        Text {
            objectName: "searchNoResultsTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: SearchTexts.noResultsTitle
            textFormat: Text.PlainText
            font.family: CvThemeContext.textTheme.titleMedium.font.family
            font.pixelSize: 18 * CvTextScale.factor
            font.weight: Font.Bold
            color: CvThemeContext.palette.text
        }
        Item { width: 1; height: 8 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 290)
            horizontalAlignment: Text.AlignHCenter
            text: SearchTexts.noResultsText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            // 1.9 times the text size, as a fixed height: a proportional one would multiply the
            // font's own, taller line.
            lineHeightMode: Text.FixedHeight
            lineHeight: 13.5 * 1.9 * CvTextScale.factor
            font.family: CvThemeContext.textTheme.bodyMedium.font.family
            font.pixelSize: 13.5 * CvTextScale.factor
            color: CvThemeContext.palette.textMuted
        }
        Item { width: 1; height: 24 }
        Rectangle {
            objectName: "searchClearButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: clearLabel.implicitWidth + 48
            height: Math.max(44, clearLabel.implicitHeight + 20)
            radius: height / 2
            color: "transparent"
            border.width: 1.5
            border.color: CvThemeContext.palette.accent

            Text {
                id: clearLabel
                anchors.centerIn: parent
                text: SearchTexts.clearSearch
                textFormat: Text.PlainText
                font.family: CvThemeContext.textTheme.labelLarge.font.family
                font.pixelSize: 14 * CvTextScale.factor
                font.weight: Font.DemiBold
                color: CvThemeContext.palette.accent
            }
            CvTapArea {
                radius: height / 2
                anchors.fill: parent
                onTapped: view.clearRequested()
            }
        }
    }
}
