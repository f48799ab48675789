pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Onboarding

// The onboarding slides, paged by swiping or with the button below the page dots, and a skip at
// the top. The page it settles on is kept by its screen.
Item {
    id: pager

    property OnboardingScreenState onboarding: null
    // The list model of OnboardingSlide records.
    property var slides
    // The page the pager last settled on.
    property int pageIndex: 0
    signal settled(int page)

    Text {
        id: skip
        objectName: "onboardingSkip"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.topMargin: 12
        anchors.leftMargin: 16
        padding: 8
        textFormat: Text.PlainText
        text: pager.onboarding.skipLabel
        color: CvThemeContext.palette.textMuted
        font.pixelSize: 14 * CvTextScale.factor
        font.weight: Font.Medium

        CvTapArea {
            anchors.fill: parent
            onTapped: pager.onboarding.finish()
        }
    }

    ListView {
        id: pages
        objectName: "onboardingPages"
        anchors.top: skip.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: dots.top
        anchors.bottomMargin: 24
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: pager.slides
        delegate: OnboardingSlideView {
            required property var record
            width: pages.width
            height: pages.height
            slide: record
        }

        // The page whose middle is in the middle of the view.
        function pageShown() {
            return indexAt(contentX + width / 2, contentY + height / 2)
        }
        function settle() {
            const shown = pageShown()
            if (shown >= 0)
                pager.settled(shown)
        }
        function turnTo(index) {
            const from = contentX
            positionViewAtIndex(index, ListView.Beginning)
            const to = contentX
            contentX = from
            turn.to = to
            turn.restart()
        }

        onMovementEnded: settle()
        onWidthChanged: positionViewAtIndex(pager.pageIndex, ListView.Beginning)

        NumberAnimation {
            id: turn
            target: pages
            property: "contentX"
            duration: 280
            easing.type: Easing.OutCubic
            onFinished: pages.settle()
        }
    }

    OnboardingDots {
        id: dots
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: button.top
        anchors.bottomMargin: 26
        count: pages.count
        current: pager.pageIndex
    }

    CvGradientButton {
        id: button
        objectName: "onboardingButton"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        expanded: true
        label: pager.onboarding.buttonLabel(pager.pageIndex, pages.count)
        onClicked: {
            if (pager.pageIndex + 1 === pages.count)
                pager.onboarding.finish()
            else
                pages.turnTo(pager.pageIndex + 1)
        }
    }
}
