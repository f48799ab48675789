pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Profile

// The settings on the desktop shell: the groups in a column, a thin divider, and the selected
// group's rows beside them. A tap on a group selects it without changing the route.
Item {
    id: pane
    objectName: "desktopSettings"

    // Each {id, title, icon}, in order.
    required property var groups
    required property string initialGroup
    required property string heading
    required property SettingsState settings
    required property bool signedIn

    // The position picked last; unset (-1) until the first group is chosen from `initialGroup`.
    property int _index: -1
    readonly property int selectedIndex: {
        const index = _index >= 0 ? _index : initialIndex(groups, initialGroup)
        return index < groups.length ? index : 0
    }
    readonly property var selectedGroup: groups.length > 0 ? groups[selectedIndex] : null

    function initialIndex(all: var, id: string): int {
        if (id === "")
            return 0
        const found = all.findIndex(group => group.id === id)
        return found >= 0 ? found : 0
    }

    Component.onCompleted: _index = initialIndex(groups, initialGroup)

    Flickable {
        id: categories
        objectName: "settingsCategories"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 280
        contentWidth: width
        contentHeight: categoryColumn.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: categoryColumn
            x: 12
            y: 16
            width: parent.width - 24

            Text {
                objectName: "settingsHeading"
                width: parent.width
                leftPadding: 12
                bottomPadding: 12
                text: pane.heading
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                font.family: CvThemeContext.textTheme.titleLarge.font.family
                font.pixelSize: CvThemeContext.textTheme.titleLarge.font.pixelSize
                font.weight: Font.Bold
                color: CvThemeContext.palette.text
            }
            Repeater {
                model: pane.groups

                CategoryTile {
                    required property var modelData
                    required property int index
                    objectName: "categoryTile_" + modelData.id
                    group: modelData
                    selected: index === pane.selectedIndex
                    onTapped: pane._index = index
                }
            }
        }
    }
    Rectangle {
        id: divider
        anchors.left: categories.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.4)
    }
    Flickable {
        id: rows
        objectName: "settingsGroupPane"
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: rowsColumn.implicitHeight + 28 + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: rowsColumn
            x: 32
            y: 28
            width: parent.width - 64

            Text {
                objectName: "settingsGroupHeading"
                width: parent.width
                bottomPadding: 16
                text: pane.selectedGroup ? pane.selectedGroup.title : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                font.family: CvThemeContext.textTheme.titleLarge.font.family
                font.pixelSize: CvThemeContext.textTheme.titleLarge.font.pixelSize
                font.weight: Font.Bold
                color: CvThemeContext.palette.text
            }
            SettingsGroupRows {
                groupId: pane.selectedGroup ? pane.selectedGroup.id : ""
                screen: pane
                settings: pane.settings
                signedIn: pane.signedIn
            }
        }
    }
}
