import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Library

// The page of /library (?tab= names a section): for a guest, the page that asks them to sign in,
// reading nothing of the library; on the desktop shell the sections beside their chips; on a
// compact window the section the tab names under its title, or else the hub of every section.
Item {
    id: screen
    objectName: "libraryScreen"

    property string tab: ""

    readonly property string heading: "کتابخانه"
    readonly property string guestTitle: "کتابخانه‌ات اینجاست"
    readonly property string guestText: "برای دیدن علاقه‌مندی‌ها و پلی‌لیست‌هایت وارد شو."
    readonly property string signInLabel: "ورود"

    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width)
    readonly property string sectionKey: screen.screenState.tabKey
    readonly property bool showsHub: screen.screenState.signedIn && !screen.desktop && screen.sectionKey === ""
    readonly property LibraryScreenState screenState: LibraryScreenState {
        tab: screen.tab
        countsShown: screen.showsHub
    }

    Loader {
        anchors.fill: parent
        sourceComponent: !screen.screenState.signedIn ? guest
                       : screen.desktop ? desktopPage
                       : screen.sectionKey !== "" ? sectionAlone
                       : hub
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: guest
        CvAppBarPage {
            title: screen.heading
            CvEmptyState {
                objectName: "libraryGuest"
                anchors.fill: parent
                icon: "library_music"
                title: screen.guestTitle
                subtitle: screen.guestText
                actionLabel: screen.signInLabel
                action: () => Router.push(Locations.auth())
            }
        }
    }
    Component {
        id: hub
        LibraryHub {
            screenState: screen.screenState
            heading: screen.heading
        }
    }
    Component {
        id: sectionAlone
        CvAppBarPage {
            objectName: "librarySectionAlone"
            title: screen.screenState.section(screen.sectionKey).title
            LibrarySectionPage {
                anchors.fill: parent
                key: screen.sectionKey
                screenState: screen.screenState
            }
        }
    }
    Component {
        id: desktopPage
        DesktopLibrary {
            screenState: screen.screenState
            tab: screen.tab
            heading: screen.heading
        }
    }
    // qmllint enable unqualified
}
