pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Home

// The banner slider: one to three slides in view by the width it gets, the first at the start of
// the page's direction, stepping by itself to the next slide every 5 seconds (BannerSliderState
// keeps the rule and the timer). A slide with a link opens it on a tap; one without does not
// react. No slides draw nothing.
Item {
    id: slider
    objectName: "bannerSlider"

    // The section's BannerSlide records.
    property var slides
    property int count: 0

    readonly property BannerSliderState state: BannerSliderState {
        slideCount: slider.count
        width: slider.width
        shown: slider.visible
    }
    readonly property real slideWidth: state.columns > 0 ? width / state.columns : width

    // The content position at which the slide stands first in view (at the start edge), or as
    // near as the strip's ends allow: the list itself works it out in either direction.
    function _startOf(index) {
        const from = carousel.contentX;
        carousel.forceLayout();
        carousel.positionViewAtIndex(index, ListView.Beginning);
        const to = carousel.contentX;
        carousel.contentX = from;
        return to;
    }
    function _firstInView() {
        const startEdge = carousel.effectiveLayoutDirection === Qt.RightToLeft ? carousel.width - slider.slideWidth / 2
                                                                             : slider.slideWidth / 2;
        return carousel.indexAt(carousel.contentX + startEdge, carousel.contentY + carousel.height / 2);
    }
    function _showCurrent() {
        step.stop();
        carousel.contentX = slider._startOf(slider.state.currentIndex);
    }

    visible: count > 0
    implicitHeight: count > 0 ? carousel.height + 16 : 0

    ListView {
        id: carousel
        objectName: "bannerCarousel"
        y: 16
        width: slider.width
        height: slider.state.carouselHeight
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
        clip: true
        model: slider.slides

        delegate: Item {
            id: slide
            objectName: "bannerSlide"
            required property var record
            width: slider.slideWidth
            height: carousel.height

            CvImage {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                radius: 16
                placeholderIcon: "image"
                source: slide.record.image
            }
            CvTapArea {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                radius: 16
                enabled: slide.record.link !== ""
                onTapped: Deeplink.open(slide.record.link)
            }
        }

        onMovementEnded: {
            const first = slider._firstInView();
            if (first >= 0)
                slider.state.pageChanged(first);
        }

        NumberAnimation {
            id: step
            target: carousel
            property: "contentX"
            duration: slider.state.stepDuration
            easing.type: Easing.OutCubic
        }
    }

    // Once the sizes that follow a new width are bound.
    Timer {
        id: reposition
        interval: 0
        onTriggered: slider._showCurrent()
    }
    Connections {
        target: slider.state
        function onLayoutChanged() {
            step.stop();
            reposition.restart();
        }
        function onStepTo(index) {
            step.stop();
            step.to = slider._startOf(index);
            step.start();
        }
    }
}
