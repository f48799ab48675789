import QtQuick
import Lirafon.Profile

// The rows of one settings group, by the group's id.
Loader {
    id: group

    required property string groupId
    required property Item screen
    required property SettingsState settings
    required property bool signedIn

    width: parent ? parent.width : 0
    sourceComponent: {
        switch (groupId) {
        case "appearance": return appearance
        case "playback": return playback
        case "downloads": return downloads
        case "privacy": return privacy
        case "account": return account
        case "about": return about
        }
        return null
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the rows as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: appearance
        AppearanceRows { screen: group.screen }
    }
    Component {
        id: playback
        PlaybackRows { screen: group.screen }
    }
    Component {
        id: downloads
        DownloadSettingsRows {
            screen: group.screen
            settings: group.settings
        }
    }
    Component {
        id: privacy
        PrivacyRows {
            screen: group.screen
            settings: group.settings
            signedIn: group.signedIn
        }
    }
    Component {
        id: account
        AccountRows { screen: group.screen }
    }
    Component {
        id: about
        AboutRows {
            screen: group.screen
            settings: group.settings
        }
    }
}
