import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// One quick-access tile: the icon in a tinted square, then the title on one line. A tap opens the
// item's link, or without one the library on the item's tab.
Rectangle {
    id: card
    objectName: "quickAccessCard"

    // A QuickAccessItem.
    required property var item

    readonly property color tint: CvThemeContext.palette[item.colorRole]

    // From the title's own width, not the card's.
    implicitWidth: 14 + 40 + 12 + title.implicitWidth + 14
    implicitHeight: 68
    radius: 10
    color: CvThemeContext.palette.surface

    // Placed by hand rather than by a Row: a positioner per tile costs more than the two x's.
    Rectangle {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 10
        color: Qt.alpha(card.tint, 0.16)

        CvIcon {
            objectName: "quickAccessIcon"
            anchors.centerIn: parent
            name: card.item.icon
            size: 20
            color: card.tint
        }
    }
    Text {
        id: title
        objectName: "quickAccessTitle"
        x: 14 + 40 + 12
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, card.width - 28 - 52)
        text: card.item.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: CvThemeContext.textTheme.bodyMedium.font.family
        font.pixelSize: CvThemeContext.textTheme.bodyMedium.font.pixelSize
        font.weight: Font.DemiBold
        color: CvThemeContext.palette.text
    }
    CvTapArea {
        id: area
        radius: parent.radius
        anchors.fill: parent
        onTapped: card.item.link !== "" ? Deeplink.open(card.item.link)
                                        : Router.push("/library?tab=" + encodeURIComponent(card.item.tab))
    }
}
