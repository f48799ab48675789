pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Search

// The page of the search section (/search, with the query as `q`): the title until there is a
// query, the back button and the field, the type chips while there is a query, and below a divider
// the results of the query or, without one, the recent and trending searches.
Rectangle {
    id: screen
    objectName: "searchScreen"

    // The route's query parameter, undefined when the location has none.
    property var q

    readonly property SearchScreenState search: SearchScreenState { routeQuery: screen.q }

    color: CvThemeContext.palette.background

    Column {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 18
        anchors.leftMargin: 16
        anchors.rightMargin: 16

        Text {
            objectName: "searchTitle"
            width: parent.width
            visible: !screen.search.hasQuery
            horizontalAlignment: Text.AlignLeft
            text: SearchTexts.title
            textFormat: Text.PlainText
            font.family: CvThemeContext.textTheme.headlineSmall.font.family
            font.pixelSize: 26 * CvTextScale.factor
            font.weight: Font.Bold
            color: CvThemeContext.palette.text
        }
        Item {
            width: 1
            height: 16
            visible: !screen.search.hasQuery
        }
        Item {
            width: parent.width
            height: field.height

            RoundButton {
                id: back
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: screen.search.hasQuery
                onTapped: screen.search.clear()
            }
            CvSearchField {
                id: field
                objectName: "searchField"
                anchors.left: back.visible ? back.right : parent.left
                anchors.leftMargin: back.visible ? 12 : 0
                anchors.right: parent.right
                height: screen.search.hasQuery ? 44 : 48
                hint: SearchTexts.fieldHint
                onEdited: (text) => screen.search.edited(text)
                onSubmitted: (text) => screen.search.submit(text)
                onCleared: screen.search.clear()
            }
        }
        Item {
            width: 1
            height: 14
        }
        ListView {
            id: chips
            objectName: "searchTypeChips"
            width: parent.width
            height: 34
            visible: screen.search.hasQuery
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: screen.search.types

            delegate: TypeChip {
                required property var record
                height: ListView.view.height
                label: record.label
                selected: record.key === screen.search.type
                onTapped: screen.search.choose(record.key)
            }
        }
        Item {
            width: 1
            height: 12
            visible: screen.search.hasQuery
        }
    }

    Rectangle {
        id: divider
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: CvThemeContext.palette.panel
    }

    Item {
        anchors.top: divider.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        IdleState {
            anchors.fill: parent
            visible: !screen.search.hasQuery
            onPicked: (term) => screen.search.pick(term)
        }
        Results {
            anchors.fill: parent
            visible: screen.search.hasQuery
            query: screen.search.hasQuery ? screen.search.activeQuery : ""
            type: screen.search.type
            onClearRequested: screen.search.clear()
        }
    }

    Component.onCompleted: field.text = screen.search.fieldText
    Connections {
        target: screen.search
        function onFieldTextSet() { field.text = screen.search.fieldText }
    }
}
