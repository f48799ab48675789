pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Reels

// A reel's texts: a chip per artist (opening the artist), the title, the caption in up to three
// lines, and the views.
Column {
    id: meta
    objectName: "reelMeta"

    // The Release.
    property var reel

    spacing: 6

    Flow {
        width: meta.width
        spacing: 6
        visible: meta.reel ? meta.reel.artists.length > 0 : false

        Repeater {
            model: meta.reel ? meta.reel.artists : []
            delegate: Rectangle {
                id: chip
                objectName: "reelArtist"
                required property var modelData
                width: name.implicitWidth + 20
                height: 26
                radius: 13
                color: Qt.rgba(1, 1, 1, chipArea.pressed ? 0.3 : 0.18)

                Text {
                    id: name
                    anchors.centerIn: parent
                    text: chip.modelData.name
                    textFormat: Text.PlainText
                    font.pixelSize: 12 * CvTextScale.factor
                    color: "white"
                }
                MouseArea {
                    id: chipArea
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: Router.push(Locations.build(["artist", String(chip.modelData.id)]))
                }
            }
        }
    }
    Text {
        objectName: "reelTitle"
        width: meta.width
        text: meta.reel ? meta.reel.title : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: CvThemeContext.textTheme.titleMedium.font.family
        font.weight: Font.DemiBold
        font.pixelSize: 17 * CvTextScale.factor
        color: "white"
    }
    Text {
        objectName: "reelCaption"
        width: meta.width
        visible: text !== ""
        text: meta.reel ? meta.reel.caption : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font.pixelSize: 13 * CvTextScale.factor
        color: Qt.rgba(1, 1, 1, 0.75)
    }
    Text {
        objectName: "reelViews"
        width: meta.width
        text: meta.reel ? ReelRules.viewsLine(meta.reel.views) : ""
        textFormat: Text.PlainText
        font.pixelSize: 12 * CvTextScale.factor
        color: Qt.rgba(1, 1, 1, 0.75)
    }
}
