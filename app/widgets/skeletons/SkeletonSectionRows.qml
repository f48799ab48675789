pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Widgets

// The placeholder of a page of section rows.
Flickable {
    id: page
    objectName: "skeletonSectionRows"

    contentHeight: column.height
    clip: true

    Column {
        id: column
        width: page.width
        topPadding: 8

        Repeater {
            model: 3

            delegate: Column {
                width: column.width

                SkeletonHeader { width: parent.width }
                SkeletonCardRow { width: parent.width }
            }
        }
    }
}
