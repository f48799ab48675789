pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Library

// The library on the desktop shell, laid out left to right: the headline, a chip per section with
// the shown one selected, a thin divider, then the shown section's page. The section first shown
// is the one the route named, else the first; a chip shows another.
Item {
    id: page
    objectName: "desktopLibrary"

    required property LibraryScreenState screenState
    required property string tab
    required property string heading

    // Set once, when the page is made: later changes of the route's tab do not move it.
    property string selected: ""
    Component.onCompleted: page.selected = page.screenState.initialKey(page.tab)
    // The shown section: the selected one while it exists, else the first.
    readonly property string shown: page.screenState.sectionCount > 0 && page.screenState.section(page.selected).key !== ""
                                    ? page.selected : page.screenState.initialKey("")

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Text {
        id: headline
        objectName: "desktopLibraryHeadline"
        x: 24
        y: 20
        text: page.heading
        textFormat: Text.PlainText
        font: CvThemeContext.textTheme.headlineSmall.font
        color: CvThemeContext.palette.text
    }
    Flow {
        id: chips
        anchors.top: headline.bottom
        anchors.topMargin: 14
        x: 24
        width: parent.width - 48
        spacing: 8

        Repeater {
            model: page.screenState.sections

            Rectangle {
                id: chip
                required property librarySection record
                readonly property bool chosen: chip.record.key === page.shown

                objectName: "libraryChip_" + chip.record.key
                width: label.implicitWidth + 28
                height: 34
                radius: 17
                color: chip.chosen ? Qt.alpha(CvThemeContext.palette.accent, 0.18) : "transparent"
                border.width: 1
                border.color: chip.chosen ? CvThemeContext.palette.accent : Qt.alpha(CvThemeContext.palette.border, 0.7)

                Text {
                    id: label
                    anchors.centerIn: parent
                    text: chip.record.title
                    textFormat: Text.PlainText
                    font: CvThemeContext.textTheme.labelLarge.font
                    color: chip.chosen ? CvThemeContext.palette.accent : CvThemeContext.palette.text
                }
                CvTapArea {
                    anchors.fill: parent
                    radius: chip.radius
                    onTapped: page.selected = chip.record.key
                }
            }
        }
    }
    Rectangle {
        id: divider
        anchors.top: chips.bottom
        anchors.topMargin: 14
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.4)
    }
    LibrarySectionPage {
        objectName: "desktopLibrarySection"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        key: page.shown
        screenState: page.screenState
        // The section's own page reads right to left like the rest of the client.
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
    }
}
