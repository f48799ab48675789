import QtQuick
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

    function component(name) {
        switch (name) {
        case "RouterNotFoundView": return routerNotFoundView
        case "RouterRedirectLoopView": return routerRedirectLoopView
        }
        return null
    }
}
