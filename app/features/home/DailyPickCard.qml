import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Home

// The daily pick: the first track's cover beside the section's title, the track's title and
// singer and the play button, on a diagonal gradient; on the desktop shell the next tracks follow
// as a strip. In the page's direction: the cover at the start, and the texts and the button
// beside it at the start of their column, whatever the script of each text. Nothing without
// tracks.
Item {
    id: card
    objectName: "dailyPickCard"

    property SectionContent content

    readonly property string fallbackTitle: "آهنگ‌هایی که امروز دوست خواهی داشت"
    readonly property int count: content ? content.count : 0
    readonly property trackLight pick: count > 0 ? content.trackAt(0) : _noPick
    property trackLight _noPick
    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width)
    readonly property real coverSize: desktop ? 132 : 96
    readonly property real inset: desktop ? 20 : 16

    visible: count > 0
    implicitHeight: visible ? box.height + 24 : 0

    Item {
        id: box
        x: 16
        y: 12
        width: card.width - 32
        height: Math.max(card.coverSize, texts.implicitHeight) + 2 * card.inset

        CvGradientFill {
            anchors.fill: parent
            radius: 16
            gradient: ({
                begin: Qt.point(0, 0),
                end: Qt.point(1, 1),
                colors: [CvThemeContext.palette.surface, CvThemeContext.palette.tertiary]
            })
        }
        Rectangle {
            anchors.left: cover.left
            y: cover.y + 4
            width: cover.width
            height: cover.height
            radius: 12
            color: Qt.alpha("black", 0.3)
        }
        CvImage {
            id: cover
            objectName: "dailyPickCover"
            anchors.left: parent.left
            anchors.leftMargin: card.inset
            y: card.inset
            width: card.coverSize
            height: card.coverSize
            radius: 12
            source: card.pick.cover
        }
        Column {
            id: texts
            anchors.left: cover.right
            anchors.leftMargin: 16
            y: card.inset
            width: box.width - card.inset - cover.width - 16 - card.inset - (strip.visible ? strip.width + 16 : 0)
            spacing: 6

            Text {
                objectName: "dailyPickLabel"
                width: parent.width
                text: card.content ? card.content.title : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font.family: CvThemeContext.textTheme.labelMedium.font.family
                font.pixelSize: 12 * CvTextScale.factor
                font.weight: Font.DemiBold
                color: CvThemeContext.palette.secondary
            }
            Text {
                objectName: "dailyPickTitle"
                width: parent.width
                text: card.pick.title !== "" ? card.pick.title : card.fallbackTitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: CvThemeContext.textTheme.titleMedium.font.family
                font.pixelSize: (card.desktop ? 22 : 16) * CvTextScale.factor
                font.weight: Font.Bold
                color: "white"
            }
            Text {
                objectName: "dailyPickSinger"
                width: parent.width
                visible: text !== ""
                text: card.pick.singer
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font: CvThemeContext.textTheme.bodySmall.font
                color: Qt.alpha("white", 0.8)
            }
            Item {
                width: parent.width
                height: play.height

                DailyPickPlay {
                    id: play
                    anchors.left: parent.left
                    tracks: card.content ? card.content.model : null
                    pick: card.pick
                }
            }
        }
        DailyPickStrip {
            id: strip
            anchors.right: parent.right
            anchors.rightMargin: card.inset
            y: card.inset
            visible: card.desktop && card.count > 1
            content: card.content
            count: card.count
            coverSize: card.coverSize
        }
    }
}
