pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Widgets

// A playlist's picture: a mosaic of the first four of its covers that are not empty, in a square
// rounded to the radius, or the fallback cover when none is left. Covers run in the surrounding
// text direction: inside a left-to-right row the first one is on the left.
Item {
    id: mosaic
    objectName: "playlistCover"

    property var covers: []
    property real size: 52
    property string fallbackCover
    property real radius: 0

    // The covers the mosaic shows.
    readonly property var shown: {
        const kept = [];
        for (const cover of mosaic.covers) {
            if (cover !== "" && kept.length < 4)
                kept.push(cover);
        }
        return kept;
    }
    readonly property bool _mirrored: LayoutMirroring.enabled

    // Where cover i of the mosaic stands and which of the square's corners it rounds, laid out
    // left to right and then mirrored for a right-to-left surrounding. A cell the mosaic no longer
    // has (its covers shrank and the repeater has yet to drop it) is empty.
    function cell(i: int): var {
        const s = mosaic.size;
        const h = s / 2;
        const all = WebPicture.AllCorners;
        const boxes = {
            1: [[0, 0, s, s, all]],
            2: [[0, 0, h, s, WebPicture.TopLeft | WebPicture.BottomLeft],
                [h, 0, h, s, WebPicture.TopRight | WebPicture.BottomRight]],
            3: [[0, 0, h, s, WebPicture.TopLeft | WebPicture.BottomLeft],
                [h, 0, h, h, WebPicture.TopRight], [h, h, h, h, WebPicture.BottomRight]],
            4: [[0, 0, h, h, WebPicture.TopLeft], [h, 0, h, h, WebPicture.TopRight],
                [0, h, h, h, WebPicture.BottomLeft], [h, h, h, h, WebPicture.BottomRight]]
        }[mosaic.shown.length];
        if (!boxes || i >= boxes.length)
            return { x: 0, y: 0, width: 0, height: 0, corners: all };
        const [x, y, w, height, corners] = boxes[i];
        if (!mosaic._mirrored)
            return { x: x, y: y, width: w, height: height, corners: corners };
        const swapped = (corners & WebPicture.TopLeft ? WebPicture.TopRight : 0)
                      | (corners & WebPicture.TopRight ? WebPicture.TopLeft : 0)
                      | (corners & WebPicture.BottomLeft ? WebPicture.BottomRight : 0)
                      | (corners & WebPicture.BottomRight ? WebPicture.BottomLeft : 0);
        return { x: s - x - w, y: y, width: w, height: height, corners: swapped };
    }

    implicitWidth: size
    implicitHeight: size

    CvImage {
        objectName: "playlistCoverFallback"
        width: mosaic.size
        height: mosaic.size
        visible: mosaic.shown.length === 0
        radius: mosaic.radius
        placeholderIcon: "queue_music"
        source: visible ? mosaic.fallbackCover : ""
    }
    Repeater {
        model: mosaic.shown.length
        delegate: CvImage {
            required property int index
            readonly property var box: mosaic.cell(index)
            objectName: "playlistCoverCell"
            x: box.x
            y: box.y
            width: box.width
            height: box.height
            radius: mosaic.radius
            roundedCorners: box.corners
            source: index < mosaic.shown.length ? mosaic.shown[index] : ""
        }
    }
}
