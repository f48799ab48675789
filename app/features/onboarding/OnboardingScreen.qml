import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Onboarding

// The screen of /onboarding: the service's slides, paged by swiping or with the button below the
// page dots, and a skip at the top. Finishing records that onboarding was seen and goes to sign-in;
// without slides, or when they cannot be loaded, the screen finishes by itself.
Rectangle {
    id: screen
    objectName: "onboardingScreen"

    readonly property OnboardingScreenState onboarding: OnboardingScreenState {}
    readonly property Holder _data: Holder { provider: "onboardingDataProvider" }
    readonly property var slides: _data.value ? _data.value.slides : []
    readonly property bool _failed: _data.error !== ""
    readonly property bool _empty: !!_data.value && slides.length === 0
    // The page the pager last settled on.
    property int pageIndex: 0

    color: CvThemeContext.palette.background

    BusyIndicator {
        objectName: "onboardingLoading"
        anchors.centerIn: parent
        visible: running
        running: screen._data.loading && !screen._failed && screen.slides.length === 0
    }

    Loader {
        active: screen._failed || screen._empty
        sourceComponent: AfterFirstFrame {
            objectName: "onboardingAutoSkip"
            onFire: screen.onboarding.finish()
        }
    }

    Loader {
        anchors.fill: parent
        active: screen.slides.length > 0
        sourceComponent: pager
    }

    Component {
        id: pager

        Item {
            Text {
                id: skip
                objectName: "onboardingSkip"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.topMargin: 12
                anchors.leftMargin: 16
                padding: 8
                textFormat: Text.PlainText
                text: screen.onboarding.skipLabel
                color: CvThemeContext.palette.textMuted
                font.pixelSize: 14 * CvTextScale.factor
                font.weight: Font.Medium

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: screen.onboarding.finish()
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
                model: screen.slides
                delegate: OnboardingSlideView {
                    required property var modelData
                    width: pages.width
                    height: pages.height
                    slide: modelData
                }

                // The page whose middle is in the middle of the view.
                function pageShown() {
                    return indexAt(contentX + width / 2, contentY + height / 2)
                }
                function settle() {
                    const shown = pageShown()
                    if (shown >= 0)
                        screen.pageIndex = shown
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
                onWidthChanged: positionViewAtIndex(screen.pageIndex, ListView.Beginning)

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
                count: screen.slides.length
                current: screen.pageIndex
            }

            CvGradientButton {
                id: button
                objectName: "onboardingButton"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 24
                expanded: true
                label: screen.onboarding.buttonLabel(screen.pageIndex, screen.slides.length)
                onClicked: {
                    if (screen.pageIndex + 1 === screen.slides.length)
                        screen.onboarding.finish()
                    else
                        pages.turnTo(screen.pageIndex + 1)
                }
            }
        }
    }
}
