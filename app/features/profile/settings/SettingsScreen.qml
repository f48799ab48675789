import QtQuick
import Lirafon.Core
import Lirafon.Providers
import Lirafon.Widgets
import Lirafon.Profile

// The page of /settings and /settings/<group>: every preference, the account's actions and what
// there is to know about the app, in groups. On the desktop shell the groups stand beside the
// selected group's rows; on narrower windows the page lists the groups, and a group's route shows
// its rows (an unknown group shows the list).
Item {
    id: settingsPage
    objectName: "settingsScreen"

    // The group's id from the route, "" for the list.
    property string group

    readonly property string heading: "تنظیمات"
    readonly property string appearanceTitle: "ظاهر و تم"
    readonly property string playbackTitle: "پخش و کیفیت"
    readonly property string downloadsTitle: "دانلود و حافظه"
    readonly property string privacyTitle: "حریم خصوصی"
    readonly property string accountTitle: "حساب"
    readonly property string aboutTitle: "دربارهٔ اپ"

    readonly property Holder _auth: Holder { provider: "authProvider" }
    readonly property Holder _downloadsSupported: Holder { provider: "downloadsSupportedProvider" }
    readonly property bool signedIn: !!_auth.value && _auth.value.isSignedIn
    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width)
    readonly property SettingsState settings: SettingsState {}

    // The groups present, in order: each {id, title, icon}.
    readonly property var groups: present([
        { id: "appearance", title: appearanceTitle, icon: "palette", shown: true },
        { id: "playback", title: playbackTitle, icon: "play_circle_outline", shown: true },
        { id: "downloads", title: downloadsTitle, icon: "download", shown: _downloadsSupported.value !== false },
        { id: "privacy", title: privacyTitle, icon: "shield", shown: true },
        { id: "account", title: accountTitle, icon: "person_outline", shown: signedIn },
        { id: "about", title: aboutTitle, icon: "info", shown: true }
    ])
    readonly property var shownGroup: desktop || group === "" ? null : groups.find(entry => entry.id === group) ?? null

    function present(entries: var): var {
        return entries.filter(entry => entry.shown)
    }

    Loader {
        anchors.fill: parent
        sourceComponent: settingsPage.desktop ? wide : narrow
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: wide

        DesktopSettings {
            groups: settingsPage.groups
            initialGroup: settingsPage.group
            heading: settingsPage.heading
            settings: settingsPage.settings
            signedIn: settingsPage.signedIn
        }
    }
    Component {
        id: narrow

        CvAppBarPage {
            title: settingsPage.shownGroup ? settingsPage.shownGroup.title : settingsPage.heading

            Flickable {
                id: list
                objectName: "settingsList"
                anchors.fill: parent
                contentWidth: width
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: column
                    x: CvCenteredPadding.side(list.width)
                    width: list.width - 2 * x
                    topPadding: settingsPage.shownGroup ? 8 : 0
                    bottomPadding: 32

                    Repeater {
                        model: settingsPage.shownGroup ? [] : settingsPage.groups

                        ProfileTile {
                            required property var modelData
                            objectName: "settingsGroup_" + modelData.id
                            width: column.width
                            icon: modelData.icon
                            title: modelData.title
                            action: () => Router.push(Locations.build(["settings", modelData.id]))
                        }
                    }
                    SettingsGroupRows {
                        visible: settingsPage.shownGroup !== null
                        groupId: settingsPage.shownGroup ? settingsPage.shownGroup.id : ""
                        screen: settingsPage
                        settings: settingsPage.settings
                        signedIn: settingsPage.signedIn
                    }
                }
            }
        }
    }
}
