import QtQuick
import Lirafon.Core
import Lirafon

// The screens the router shows, by the names of its route table.
QtObject {
    // Each screen's type loads when it is first shown, so that the first frame pays only for the
    // splash screen and not for every import of every screen (the router's own views included).
    readonly property var _sources: ({
        "ArtistScreen": "qrc:/qt/qml/Lirafon/Artist/ArtistScreen.qml",
        "DevicesScreen": "qrc:/qt/qml/Lirafon/Profile/DevicesScreen.qml",
        "DownloadFolderScreen": "qrc:/qt/qml/Lirafon/Downloads/DownloadFolderScreen.qml",
        "DownloadManagerScreen": "qrc:/qt/qml/Lirafon/Downloads/DownloadManagerScreen.qml",
        "DownloadsScreen": "qrc:/qt/qml/Lirafon/Downloads/DownloadsScreen.qml",
        "EditProfileScreen": "qrc:/qt/qml/Lirafon/Profile/edit/EditProfileScreen.qml",
        "ExploreScreen": "qrc:/qt/qml/Lirafon/Explore/ExploreScreen.qml",
        "FaqScreen": "qrc:/qt/qml/Lirafon/Support/FaqScreen.qml",
        "ForgotPasswordScreen": "qrc:/qt/qml/Lirafon/Auth/ForgotPasswordScreen.qml",
        "HomeScreen": "qrc:/qt/qml/Lirafon/Home/HomeScreen.qml",
        "LegalScreen": "qrc:/qt/qml/Lirafon/Profile/legal/LegalScreen.qml",
        "LibraryScreen": "qrc:/qt/qml/Lirafon/Library/LibraryScreen.qml",
        "LibrarySectionScreen": "qrc:/qt/qml/Lirafon/Library/LibrarySectionScreen.qml",
        "LoginScreen": "qrc:/qt/qml/Lirafon/Auth/LoginScreen.qml",
        "NotificationsScreen": "qrc:/qt/qml/Lirafon/Support/NotificationsScreen.qml",
        "OfflineGroupScreen": "qrc:/qt/qml/Lirafon/Offline/OfflineGroupScreen.qml",
        "OfflineScreen": "qrc:/qt/qml/Lirafon/Offline/OfflineScreen.qml",
        "OnboardingScreen": "qrc:/qt/qml/Lirafon/Onboarding/OnboardingScreen.qml",
        "OtpScreen": "qrc:/qt/qml/Lirafon/Auth/OtpScreen.qml",
        "PlayerScreen": "qrc:/qt/qml/Lirafon/Player/PlayerScreen.qml",
        "PlaylistScreen": "qrc:/qt/qml/Lirafon/Detail/PlaylistScreen.qml",
        "PostDetailScreen": "qrc:/qt/qml/Lirafon/Detail/PostDetailScreen.qml",
        "ProfileScreen": "qrc:/qt/qml/Lirafon/Profile/ProfileScreen.qml",
        "PublicUserScreen": "qrc:/qt/qml/Lirafon/Library/PublicUserScreen.qml",
        "ReelsScreen": "qrc:/qt/qml/Lirafon/Reels/ReelsScreen.qml",
        "RouterNotFoundView": "qrc:/qt/qml/Lirafon/RouterNotFoundView.qml",
        "RouterRedirectLoopView": "qrc:/qt/qml/Lirafon/RouterRedirectLoopView.qml",
        "SearchScreen": "qrc:/qt/qml/Lirafon/Search/SearchScreen.qml",
        "SeeAllScreen": "qrc:/qt/qml/Lirafon/Explore/SeeAllScreen.qml",
        "SettingsScreen": "qrc:/qt/qml/Lirafon/Profile/settings/SettingsScreen.qml",
        "SplashScreen": "qrc:/qt/qml/Lirafon/Splash/SplashScreen.qml",
        "TastePickerScreen": "qrc:/qt/qml/Lirafon/Taste/TastePickerScreen.qml",
        "TaxonomyScreen": "qrc:/qt/qml/Lirafon/Explore/TaxonomyScreen.qml",
        "TermScreen": "qrc:/qt/qml/Lirafon/Explore/TermScreen.qml",
        "TicketDetailScreen": "qrc:/qt/qml/Lirafon/Support/TicketDetailScreen.qml",
        "TicketsScreen": "qrc:/qt/qml/Lirafon/Support/TicketsScreen.qml",
        "UserPlaylistScreen": "qrc:/qt/qml/Lirafon/Library/UserPlaylistScreen.qml",
        "VideoPlayerScreen": "qrc:/qt/qml/Lirafon/Detail/video_player_screen/VideoPlayerScreen.qml",
        "VizDemoScreen": "qrc:/qt/qml/Lirafon/Visualizer/VizDemoScreen.qml"
    })

    function component(name) {
        return name in _sources ? Qt.createComponent(_sources[name]) : null
    }
}
