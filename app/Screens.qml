import QtQuick
import Lirafon.Core
import Lirafon.Auth
import Lirafon.Onboarding
import Lirafon.Splash
import Lirafon.Core
import Lirafon.Auth
import Lirafon.Onboarding
import Lirafon.Splash
import Lirafon.Taste
import Lirafon

// The screens the router shows, by the names of its route table. A screen that has not been built
// yet is not listed: its location shows a PlaceholderPage instead.
QtObject {
    readonly property Component routerNotFoundView: Component {
        RouterErrorView { message: "صفحه‌ای با این نشانی پیدا نشد." }
    }
    readonly property Component routerRedirectLoopView: Component {
        RouterErrorView { message: "این نشانی بیش از اندازه به نشانی دیگری فرستاده شد." }
    }

    readonly property Component forgotPasswordScreen: Component { ForgotPasswordScreen {} }
    readonly property Component loginScreen: Component { LoginScreen {} }
    readonly property Component onboardingScreen: Component { OnboardingScreen {} }
    readonly property Component otpScreen: Component { OtpScreen {} }
    readonly property Component splashScreen: Component { SplashScreen {} }
    readonly property Component tastePickerScreen: Component { TastePickerScreen {} }

    function component(name) {
        switch (name) {
        case "ForgotPasswordScreen": return forgotPasswordScreen
        case "LoginScreen": return loginScreen
        case "OnboardingScreen": return onboardingScreen
        case "OtpScreen": return otpScreen
        case "RouterNotFoundView": return routerNotFoundView
        case "RouterRedirectLoopView": return routerRedirectLoopView
        case "SplashScreen": return splashScreen
        case "TastePickerScreen": return tastePickerScreen
        }
        return null
    }
}
