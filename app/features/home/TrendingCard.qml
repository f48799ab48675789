pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Home

// The trending card: the section's tracks that belong to a post in pages of at most five rows per
// column, one column or two by width, with previous and next buttons beside the title while there
// is more than one page (TrendingCardState keeps the pages). Nothing without such tracks.
Item {
    id: card
    objectName: "trendingCard"

    property SectionContent content

    readonly property bool plain: content && content.section ? content.section.isPlainCard : false
    readonly property real sideInset: plain ? 0 : 16
    readonly property TrendingCardState state: TrendingCardState {
        tracks: card.content ? card.content.model : null
        width: box.width - 2 * card.sideInset
    }

    visible: state.count > 0
    implicitHeight: visible ? box.height + 16 : 0

    Rectangle {
        id: box
        x: 16
        y: 8
        width: card.width - 32
        height: 18 + header.height + 14 + pager.height + 14
        radius: 16
        color: card.plain ? "transparent" : CvThemeContext.palette.tertiary
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Item {
            id: header
            x: card.sideInset
            y: 18
            width: box.width - 2 * card.sideInset
            height: 34

            Text {
                objectName: "trendingTitle"
                anchors.left: parent.left
                anchors.right: buttons.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: card.content ? card.content.title : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                font.family: CvThemeContext.textTheme.titleLarge.font.family
                font.pixelSize: CvThemeContext.textTheme.titleLarge.font.pixelSize
                font.weight: Font.Bold
                color: "white"
            }
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: card.state.pages > 1
                spacing: 8

                PagerButton {
                    objectName: "trendingPrevious"
                    icon: "chevron_left"
                    active: card.state.canGoBack
                    onTapped: card.state.go(-1)
                }
                PagerButton {
                    objectName: "trendingNext"
                    icon: "chevron_right"
                    active: card.state.canGoForward
                    onTapped: card.state.go(1)
                }
            }
        }

        ListView {
            id: pager
            objectName: "trendingPager"
            x: card.sideInset
            y: header.y + header.height + 14
            width: header.width
            height: card.state.pagerHeight
            orientation: ListView.Horizontal
            layoutDirection: Qt.LeftToRight
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: card.state.pages

            delegate: Row {
                id: page
                required property int index
                width: pager.width
                height: pager.height
                spacing: 12

                Repeater {
                    model: card.state.columns
                    delegate: Column {
                        id: column
                        required property int index
                        readonly property int start: card.state.columnStart(page.index, index)
                        width: (page.width - 12 * (card.state.columns - 1)) / card.state.columns

                        Repeater {
                            model: card.state.columnCount(page.index, column.index)
                            delegate: TrendingRow {
                                required property int index
                                width: column.width
                                tracks: card.state.shown
                                position: column.start + index
                                track: card.state.trackAt(column.start + index)
                                artists: card.state.artistsAt(column.start + index)
                            }
                        }
                    }
                }
            }

            onMovementEnded: card.state.pageChanged(Math.round(contentX / Math.max(1, width)))

            NumberAnimation {
                id: step
                target: pager
                property: "contentX"
                duration: card.state.stepDuration
                easing.type: Easing.OutQuad
            }
        }
    }

    Connections {
        target: card.state
        function onPagesChanged() {
            step.stop();
            pager.contentX = card.state.currentPage * pager.width;
        }
        function onStepTo(page) {
            step.stop();
            step.to = page * pager.width;
            step.start();
        }
    }
    // The buttons follow the page the step arrives at.
    Connections {
        target: step
        function onFinished() { card.state.pageChanged(Math.round(pager.contentX / Math.max(1, pager.width))) }
    }
}
