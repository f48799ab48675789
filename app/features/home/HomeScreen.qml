import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Data
import Lirafon.Providers
import Lirafon.Widgets
import Lirafon.Home

// The screen of /home: the sections the service composes for the window's width class, each drawn
// by the section renderer, with pull to refresh; their skeleton, an error view with a retry and the
// view of a home page not arranged yet. Outside the desktop shell it has an app bar of its own, a
// band the list scrolls under. In
// offline mode it shows the offline home and asks the service for nothing.
Rectangle {
    id: screen
    objectName: "homeScreen"

    readonly property string settingsTooltip: "تنظیمات"
    readonly property string signInLabel: "ورود"
    readonly property string accountTooltip: "حساب کاربری"
    readonly property string retryLabel: "تلاش دوباره"
    readonly property string notArrangedTitle: "صفحهٔ اصلی هنوز چیده نشده"
    readonly property string notArrangedSubtitle: "از پیشخوان وردپرس → تنظیمات قالب → «صفحهٔ اصلی اپلیکیشن» بخش‌ها را اضافه کنید."

    readonly property HomeScreenState home: HomeScreenState { windowWidth: screen.Window.width }
    readonly property bool desktopShell: Breakpoints.isDesktopShell(Window.width)
    readonly property Holder _offline: Holder { provider: "offlineModeProvider" }
    readonly property bool offline: _offline.value === true
    readonly property Holder _config: Holder { provider: "appConfigProvider" }
    readonly property Holder _auth: Holder { provider: "authProvider" }
    readonly property var user: _auth.value && _auth.value.status === AuthStatus.Authenticated ? _auth.value.user : null
    readonly property bool signedIn: user !== null && user !== undefined
    // Followed only online, so that offline mode sends no request.
    readonly property HolderModel sections: HolderModel {
        provider: screen.offline ? "" : "homeSectionsProvider"
        key: screen.home.platform
        // The section renderers read the record alone.
        recordRoleOnly: true
    }
    readonly property bool failed: !sections.loading && sections.error !== ""
    readonly property bool arrived: !sections.loading && sections.error === ""
    readonly property bool showsList: !failed && list.count > 0

    color: CvThemeContext.palette.background

    // A band of its own above the list, which scrolls clipped below it.
    Rectangle {
        id: appBar
        objectName: "homeAppBar"
        z: 1
        width: parent.width
        height: screen.desktopShell ? 0 : 56
        visible: !screen.desktopShell
        color: CvThemeContext.components.appBar.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            spacing: 0

            AppLogo {
                objectName: "homeAppLogo"
                Layout.alignment: Qt.AlignVCenter
                logoHeight: 28
                logoWidth: 150
                fallback: Component {
                    Text {
                        objectName: "homeSiteName"
                        // qmllint disable unqualified
                        text: screen._config.value && screen._config.value.site.name !== "" ? screen._config.value.site.name
                                                                                              : Product.name
                        // qmllint enable unqualified
                        textFormat: Text.PlainText
                        font: CvThemeContext.textTheme.titleLarge.font
                        color: CvThemeContext.palette.text
                    }
                }
            }
            Item { Layout.fillWidth: true }
            NotificationBell {
                objectName: "homeBell"
            }
            RoundIconButton {
                objectName: "homeSettings"
                glyph: "settings"
                tooltip: screen.settingsTooltip
                onTapped: Router.push(Locations.settings())
            }
            CvButton {
                objectName: "homeSignIn"
                Layout.leftMargin: 4
                visible: !screen.signedIn
                kind: "text"
                label: screen.signInLabel
                onClicked: Router.push(Locations.auth())
            }
            Item {
                objectName: "homeAccount"
                visible: screen.signedIn
                implicitWidth: 40
                implicitHeight: 40

                ProfileAvatar {
                    anchors.centerIn: parent
                    size: 28
                    avatar: screen.user ? screen.user.avatar : ""
                    initials: screen.user ? screen.user.initials : "؟"
                }
                CvTapArea {
                    id: accountArea
                    radius: width / 2
                    anchors.fill: parent
                    onTapped: Router.push(Locations.profile())
                }
                CvToolTip {
                    text: screen.accountTooltip
                    shown: accountArea.containsMouse
                }
            }
            Item { implicitWidth: 8 }
        }
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ListView {
            id: list
            objectName: "homeSections"
            anchors.fill: parent
            clip: true
            visible: screen.showsList && !screen.offline
            model: screen.sections.model
            cacheBuffer: 400
            delegate: SectionRenderer {
                required property homeSection record
                width: ListView.view.width
                section: record
            }
            footer: Item { width: 1; height: 32 }
        }
        PullToRefresh {
            flickable: list
            visible: list.visible
            refreshing: screen.sections.loading
            onRefreshRequested: screen.sections.refresh()
        }
        Loader {
            anchors.fill: parent
            active: !list.visible
            sourceComponent: screen.offline ? offlineHome
                           : screen.failed ? errorView
                           : screen.arrived ? notArranged
                           : skeleton
        }
    }

    // qmllint disable unqualified
    Component {
        id: offlineHome
        OfflineHome {}
    }
    Component {
        id: skeleton
        SkeletonHome {}
    }
    Component {
        id: errorView
        CvEmptyState {
            objectName: "homeError"
            icon: "cloud_off"
            title: screen.sections.error
            actionLabel: screen.retryLabel
            action: () => screen.sections.invalidate()
        }
    }
    Component {
        id: notArranged
        CvEmptyState {
            objectName: "homeNotArranged"
            icon: "dashboard"
            title: screen.notArrangedTitle
            subtitle: screen.notArrangedSubtitle
            actionLabel: screen.retryLabel
            action: () => screen.sections.invalidate()
        }
    }
    // qmllint enable unqualified
}
