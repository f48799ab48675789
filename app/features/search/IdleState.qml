pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Search

// The search page without a query: the recent searches as chips that can be deleted one by one or
// all together, and the numbered trending searches; the hint while there are neither. A tap on a
// term reports it as picked.
Item {
    id: view
    objectName: "searchIdle"

    readonly property SearchIdleState idle: SearchIdleState { active: view.visible }
    signal picked(string term)

    SearchHint {
        anchors.fill: parent
        visible: view.idle.hintShown
    }

    Flickable {
        anchors.fill: parent
        visible: !view.idle.hintShown
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 16
            width: parent.width - 32
            topPadding: 20
            bottomPadding: 32
            spacing: 14

            Item {
                objectName: "searchRecent"
                width: parent.width
                height: recentTitle.implicitHeight
                visible: view.idle.hasRecent

                Text {
                    id: recentTitle
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: SearchTexts.recentTitle
                    textFormat: Text.PlainText
                    font.family: CvThemeContext.textTheme.titleMedium.font.family
                    font.pixelSize: 18 * CvTextScale.factor
                    font.weight: Font.Bold
                    color: CvThemeContext.palette.text
                }
                Text {
                    objectName: "searchClearRecent"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: SearchTexts.clearAll
                    textFormat: Text.PlainText
                    font.family: CvThemeContext.textTheme.labelLarge.font.family
                    font.pixelSize: 13 * CvTextScale.factor
                    font.weight: Font.DemiBold
                    color: CvThemeContext.palette.accent

                    CvTapArea {
                        radius: 4
                        anchors.fill: parent
                        anchors.margins: -8
                        onTapped: view.idle.removeAll()
                    }
                }
            }
            Flow {
                width: parent.width
                visible: view.idle.hasRecent
                spacing: 10

                Repeater {
                    model: view.idle.recent

                    delegate: RecentChip {
                        required property var record
                        term: record.term
                        onTapped: view.picked(record.term)
                        onDeleted: view.idle.remove(record.term)
                    }
                }
            }
            Item {
                width: 1
                height: 10
                visible: view.idle.hasRecent && view.idle.hasTrending
            }
            Text {
                objectName: "searchTrending"
                width: parent.width
                visible: view.idle.hasTrending
                horizontalAlignment: Text.AlignLeft
                text: SearchTexts.trendingTitle
                textFormat: Text.PlainText
                font.family: CvThemeContext.textTheme.titleMedium.font.family
                font.pixelSize: 18 * CvTextScale.factor
                font.weight: Font.Bold
                color: CvThemeContext.palette.text
            }
            Column {
                width: parent.width
                visible: view.idle.hasTrending

                Repeater {
                    model: view.idle.trending

                    delegate: TrendingTerm {
                        required property var record
                        required property int index
                        width: parent ? parent.width : 0
                        rank: index + 1
                        term: record.term
                        onTapped: view.picked(record.term)
                    }
                }
            }
        }
    }
}
