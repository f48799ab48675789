import QtQuick
import Lirafon.Core
import Lirafon.Splash

// The screen of /splash: the brand with a slow progress bar while the configuration loads, or the
// view that holds the user here (maintenance, a required update, no configuration at all). The body
// stays the same item when the configuration arrives, so its progress bar keeps running.
Rectangle {
    id: screen
    objectName: "splashScreen"

    readonly property SplashScreenState splash: SplashScreenState {}

    color: CvThemeContext.palette.background

    // Qt 6.4's Loader cannot make a component bound to its file, so the views reach the screen's
    // state as unbound components do, which qmllint does not follow.
    Loader {
        anchors.fill: parent
        active: screen.splash.view === SplashView.Body
        // qmllint disable unqualified
        sourceComponent: SplashBody {
            wordMark: screen.splash.wordMark
            tagline: screen.splash.tagline
            taglineLetterSpacing: screen.splash.taglineLetterSpacing
            loadingText: screen.splash.loadingText
        }
        // qmllint enable unqualified
    }
    // Made by address, so that its type, and the controls it is made of, load only when the page
    // holds the user.
    Loader {
        anchors.fill: parent
        active: screen.splash.view !== SplashView.Body
        Component.onCompleted: setSource("qrc:/qt/qml/Lirafon/Splash/SplashBlocking.qml", { splash: screen.splash })
    }
}
