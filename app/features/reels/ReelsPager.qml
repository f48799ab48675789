pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Widgets
import Lirafon.Reels

// The reels, one per page of a vertical pager that snaps to one reel. The neighbours' pages stay
// made (their video views must exist for their players to open). A wheel step or the Up and Down
// keys move one reel, as a swipe does; Space plays or pauses the reel shown.
ListView {
    id: pager
    objectName: "reelsPager"

    required property ReelsScreenState page

    // Animates to a page, as a tap on an up-next poster does.
    function jumpTo(index: int) {
        if (index < 0 || index >= pager.count)
            return
        jump.to = pager.originY + index * pager.height
        jump.toIndex = index
        jump.restart()
    }
    // From where a jump under way ends, so that quick presses add up.
    function step(by: int) {
        pager.jumpTo((jump.running ? jump.toIndex : pager.currentIndex) + by)
    }

    model: pager.page.reels
    orientation: ListView.Vertical
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: 0
    preferredHighlightEnd: pager.height
    highlightMoveDuration: 320
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: Math.max(1, pager.height)
    reuseItems: false
    focus: true
    clip: true

    delegate: ReelPage {
        width: pager.width
        height: pager.height
        page: pager.page
        onJump: (index) => pager.jumpTo(index)
    }

    // A jump shows only where it ends, not every reel it passes.
    onCurrentIndexChanged: {
        if (!jump.running)
            pager.page.showPage(pager.currentIndex)
    }

    Keys.onUpPressed: pager.step(-1)
    Keys.onDownPressed: pager.step(1)
    Keys.onSpacePressed: pager.page.togglePlay(pager.currentIndex)

    NumberAnimation {
        id: jump
        property int toIndex: 0
        target: pager
        property: "contentY"
        duration: 320
        easing.type: Easing.OutCubic
        onFinished: {
            pager.currentIndex = jump.toIndex
            pager.page.showPage(jump.toIndex)
        }
    }

    // A wheel turns pages a notch at a time; a touchpad's small deltas add up to one.
    MouseArea {
        objectName: "reelsWheel"
        parent: pager
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        property real turned: 0
        onWheel: (wheel) => {
            turned += wheel.angleDelta.y
            if (Math.abs(turned) >= 120) {
                pager.step(turned < 0 ? 1 : -1)
                turned = 0
            }
            wheel.accepted = true
        }
    }

    // The start page is made current once the first frame has drawn the rows, and only while the
    // page is shown: a page under another one waits until it comes to the top.
    AfterFirstFrame {
        armed: pager.page.shown
        onFire: {
            pager.positionViewAtIndex(pager.page.startPage, ListView.Beginning)
            pager.currentIndex = pager.page.startPage
            // Up, Down and Space work at once, and Space never reaches the back button.
            pager.forceActiveFocus()
            pager.page.start()
        }
    }
}
