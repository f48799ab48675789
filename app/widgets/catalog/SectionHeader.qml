import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The title row above a row of cards: the title on one line taking the free width and, when
// `showSeeAll` is set, a compact "View all" text button that reports `seeAll`. With `ltr` the row
// reads left to right whatever the page's direction; without it, it follows the page. With no
// title and no button it draws nothing and takes no room.
Item {
    id: header
    objectName: "sectionHeader"

    property string title
    property bool showSeeAll: false
    property bool ltr: true
    signal seeAll()

    readonly property bool shown: title !== "" || showSeeAll

    visible: shown
    implicitWidth: 16 + titleText.implicitWidth + (showSeeAll ? seeAllButton.width : 0) + 16
    implicitHeight: shown ? 20 + Math.max(titleText.height, showSeeAll ? seeAllButton.height : 0) + 12 : 0
    // Undefined resets the mirroring, so the row inherits the page's direction.
    LayoutMirroring.enabled: header.ltr ? false : undefined
    LayoutMirroring.childrenInherit: true

    Text {
        id: titleText
        objectName: "sectionHeaderTitle"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: header.showSeeAll ? seeAllButton.left : parent.right
        anchors.rightMargin: header.showSeeAll ? 0 : 16
        anchors.verticalCenter: body.verticalCenter
        text: header.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignLeft
        font.family: CvThemeContext.textTheme.titleMedium.font.family
        font.weight: CvThemeContext.textTheme.titleMedium.font.weight
        font.pixelSize: 16 * CvTextScale.factor
        color: CvThemeContext.textTheme.titleMedium.color
    }

    // The band between the insets that the title and the button centre on.
    Item {
        id: body
        y: 20
        width: parent.width
        height: parent.height - 32
    }

    // Made only for a header that shows it: most headers of a page have no "View all".
    Loader {
        id: seeAllButton
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: body.verticalCenter
        active: header.showSeeAll
        visible: active
        // qmllint disable unqualified
        sourceComponent: Item {
            objectName: "sectionHeaderSeeAll"
            width: seeAllLabel.implicitWidth + 16
            height: seeAllLabel.implicitHeight

            Text {
                id: seeAllLabel
                objectName: "sectionHeaderSeeAllLabel"
                anchors.centerIn: parent
                text: CatalogTexts.viewAll
                textFormat: Text.PlainText
                font.family: CvThemeContext.components.textButton.labelStyle.font.family
                font.weight: CvThemeContext.components.textButton.labelStyle.font.weight
                font.pixelSize: 14 * CvTextScale.factor
                color: CvThemeContext.components.textButton.foreground
            }
            CvTapArea {
                radius: 4
                highlightColor: CvThemeContext.components.textButton.foreground
                anchors.fill: parent
                onTapped: header.seeAll()
            }
        }
        // qmllint enable unqualified
    }
}
