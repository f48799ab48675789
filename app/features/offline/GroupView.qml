pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Offline

// Music files grouped by folder, artist or album, one row per group by name with its icon, title
// and number of files; a row opens the group's page.
Item {
    id: view
    objectName: "offlineGroupView"

    // A list model of DeviceTrackRow records.
    required property QtObject rows
    required property int key
    required property string icon

    readonly property string emptyTitle: "موردی نیست"
    readonly property string filesSuffix: " فایل"

    readonly property DeviceGroups groups: DeviceGroups {
        source: view.rows
        key: view.key
    }

    CvEmptyState {
        objectName: "offlineGroupsEmpty"
        anchors.fill: parent
        visible: view.groups.count === 0
        icon: "inbox"
        title: view.emptyTitle
    }
    ListView {
        id: list
        objectName: "offlineGroupList"
        anchors.fill: parent
        visible: view.groups.count > 0
        clip: true
        model: view.groups.groups
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: group
            required property deviceGroupEntry record
            objectName: "offlineGroupRow"
            width: list.width
            height: 64

            CvTapArea {
                anchors.fill: parent
                onTapped: view.groups.open(group.record.name)
            }
            Rectangle {
                id: square
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 46
                height: 46
                radius: 8
                color: CvThemeContext.palette.surface

                CvIcon {
                    anchors.centerIn: parent
                    name: view.icon
                    size: 22
                    color: CvThemeContext.palette.textMuted
                }
            }
            Column {
                anchors.left: square.right
                anchors.leftMargin: 12
                anchors.right: chevron.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Text {
                    objectName: "offlineGroupTitle"
                    width: parent.width
                    text: group.record.title
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: CvThemeContext.textTheme.titleSmall.font.family
                    font.weight: CvThemeContext.textTheme.titleSmall.font.weight
                    font.pixelSize: 14 * CvTextScale.factor
                    color: CvThemeContext.palette.text
                }
                Text {
                    objectName: "offlineGroupCount"
                    width: parent.width
                    text: group.record.count + view.filesSuffix
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    font.family: CvThemeContext.textTheme.bodySmall.font.family
                    font.pixelSize: 12 * CvTextScale.factor
                    color: CvThemeContext.palette.textMuted
                }
            }
            CvMirroredIcon {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 22
                color: CvThemeContext.palette.textMuted
            }
        }
        bottomMargin: 96
    }
}
