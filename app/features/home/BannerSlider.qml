pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Home

// The banner slider: one to three slides in view by the width it gets, left to right, stepping by
// itself to the next slide every 5 seconds (BannerSliderState keeps the rule and the timer). A
// slide with a link opens it on a tap; one without does not react. No slides draw nothing.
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
    // The furthest slide that can stand first in view.
    readonly property int lastStart: Math.max(0, count - state.columns)

    function _startOf(index) {
        return Math.min(index, slider.lastStart) * slider.slideWidth;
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
        layoutDirection: Qt.LeftToRight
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

        onMovementEnded: slider.state.pageChanged(Math.round(contentX / slider.slideWidth))

        NumberAnimation {
            id: step
            target: carousel
            property: "contentX"
            duration: slider.state.stepDuration
            easing.type: Easing.OutCubic
        }
    }

    Connections {
        target: slider.state
        function onLayoutChanged() {
            step.stop();
            carousel.contentX = slider._startOf(slider.state.currentIndex);
        }
        function onStepTo(index) {
            step.stop();
            step.to = slider._startOf(index);
            step.start();
        }
    }
}
