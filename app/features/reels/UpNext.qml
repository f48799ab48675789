pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Reels

// The posters of the next four reels after the page's own that exist, under "بعدی"; a poster's
// tap moves the pager there. Nothing on the last page.
Column {
    id: upNext
    objectName: "upNext"

    property ReelsScreenState page
    property int current: 0
    signal jump(int index)

    readonly property var pages: upNext.page ? ReelRules.upNextPages(upNext.current, upNext.page.count) : []

    width: 120
    spacing: 8
    visible: upNext.pages.length > 0

    Text {
        text: upNext.page ? upNext.page.upNextText : ""
        textFormat: Text.PlainText
        font.pixelSize: 12 * CvTextScale.factor
        color: CvThemeContext.palette.textMuted
    }
    Repeater {
        model: upNext.pages
        delegate: Item {
            id: poster
            objectName: "upNextPoster"
            required property int modelData
            width: 120
            height: 200

            CvImage {
                anchors.fill: parent
                radius: 10
                placeholderIcon: "play_circle"
                source: upNext.page ? upNext.page.reelAt(poster.modelData).poster : ""
            }
            CvTapArea {
                objectName: "upNextPosterArea"
                anchors.fill: parent
                radius: 10
                highlightColor: "white"
                onTapped: upNext.jump(poster.modelData)
            }
        }
    }
}
