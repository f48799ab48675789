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
    readonly property HolderModel _data: HolderModel { provider: "onboardingDataProvider" }
    readonly property int slideCount: _data.value ? _data.value.slideCount : 0
    readonly property bool _failed: _data.error !== ""
    readonly property bool _empty: !!_data.value && slideCount === 0
    // The page the pager last settled on.
    property int pageIndex: 0

    color: CvThemeContext.palette.background

    BusyIndicator {
        objectName: "onboardingLoading"
        anchors.centerIn: parent
        visible: running
        running: screen._data.loading && !screen._failed && screen.slideCount === 0
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so what the loaders make reaches
    // the screen as unbound components do, which qmllint does not follow.
    Loader {
        active: screen._failed || screen._empty
        // qmllint disable unqualified
        sourceComponent: AfterFirstFrame {
            objectName: "onboardingAutoSkip"
            onFire: screen.onboarding.finish()
        }
        // qmllint enable unqualified
    }

    Loader {
        anchors.fill: parent
        active: screen.slideCount > 0
        // qmllint disable unqualified
        sourceComponent: OnboardingPager {
            onboarding: screen.onboarding
            slides: screen._data.model
            pageIndex: screen.pageIndex
            onSettled: page => screen.pageIndex = page
        }
        // qmllint enable unqualified
    }
}
