import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Explore

// The page of /list: the posts of the link's source, page by page, in two columns below the
// desktop width; under the title, once the categories have loaded, chips that narrow the list to
// one category. The categories failing or still loading show no chips and leave the list as it is.
Rectangle {
    id: screen
    objectName: "seeAllScreen"

    property string source: "newest"
    property string title

    readonly property SeeAllScreenState seeAll: SeeAllScreenState {
        source: screen.source
        title: screen.title
    }
    readonly property HolderModel categories: HolderModel {
        provider: "termsProvider"
        key: "category"
    }
    readonly property bool _backShown: !Breakpoints.isDesktopShell(screen.Window.width)

    color: CvThemeContext.palette.background

    Item {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56

        CvBackButton {
            objectName: "seeAllBack"
            anchors.verticalCenter: parent.verticalCenter
            // The leading edge: the right, once the layout is mirrored.
            anchors.left: parent.left
            anchors.leftMargin: 12
            visible: screen._backShown
        }
        Text {
            objectName: "seeAllTitle"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: screen._backShown ? 56 : 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            text: screen.seeAll.shownTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: CvThemeContext.textTheme.titleLarge.font.family
            font.pixelSize: CvThemeContext.textTheme.titleLarge.font.pixelSize
            font.weight: Font.Bold
            color: CvThemeContext.palette.text
        }
    }

    Item {
        id: chipBand
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 52

        Chips {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: implicitHeight
            visible: !!screen.categories.value && screen.categories.error === ""
            terms: screen.categories.model
            chosen: screen.seeAll.category
            allLabel: screen.seeAll.allChipLabel
            onChose: (category) => screen.seeAll.choose(category)
        }
    }

    PagedPostGrid {
        anchors.top: chipBand.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        query: screen.seeAll.list
        twoColumnsOnNarrow: true
    }
}
