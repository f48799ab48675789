pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The tabs of a term's page in a strip that scrolls sideways, aligned to the start, the current
// one underlined. Left to right with a 24 inset on the desktop shell, in the page's direction
// without one elsewhere.
Item {
    id: bar
    objectName: "termTabBar"

    // A list model of PageTab records.
    property alias model: strip.model
    property int currentIndex: 0

    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width)

    implicitHeight: 48
    LayoutMirroring.enabled: bar.desktop ? false : undefined
    LayoutMirroring.childrenInherit: true

    ListView {
        id: strip
        anchors.fill: parent
        anchors.leftMargin: bar.desktop ? 24 : 0
        anchors.rightMargin: bar.desktop ? 24 : 0
        orientation: ListView.Horizontal
        // Mirrored off the desktop shell, so the first tab stands at the start of the line.
        layoutDirection: Qt.LeftToRight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        delegate: Item {
            id: tab
            required property int index
            required property string label
            readonly property bool current: tab.index === bar.currentIndex

            objectName: "termTab" + tab.index
            width: title.implicitWidth + 32
            height: strip.height

            Text {
                id: title
                anchors.centerIn: parent
                text: tab.label
                textFormat: Text.PlainText
                font.family: CvThemeContext.textTheme.titleSmall.font.family
                font.weight: tab.current ? Font.Bold : Font.Medium
                font.pixelSize: 14 * CvTextScale.factor
                color: tab.current ? CvThemeContext.palette.text : CvThemeContext.palette.textMuted
            }
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: title.implicitWidth + 8
                height: 3
                radius: 1.5
                visible: tab.current
                color: CvThemeContext.palette.accent
            }
            CvTapArea {
                anchors.fill: parent
                onTapped: bar.currentIndex = tab.index
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.4)
    }
}
