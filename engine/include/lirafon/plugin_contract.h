// The contract between the application and the fourteen native plug-ins: their registration names,
// the order in which the host registers them, and each channel's methods (arguments -> result) and
// events. A method that a plug-in does not serve fails with ChannelError "unknown_method"; a plug-in
// whose behaviour has not been built answers every call with "not_available".
#pragma once

#include <array>
#include <string_view>

namespace lirafon::plugins {

// deep_links: the launch link and later links. One copy of the program runs per user and data
// folder; a later start hands its link to it and ends.
//   initialLink() -> the link the program was started with, "" when none
//   event "link" with each link of a later start
inline constexpr char kDeepLinks[] = "deep_links";

// tag_reader: tags and pictures of audio files.                                 [not available yet]
inline constexpr char kTagReader[] = "tag_reader";

// battery: registered only; the application does not call it.
//   level()  -> int percent, -1 when the computer has no battery
//   state()  -> "charging" | "discharging" | "full" | "unknown"
inline constexpr char kBattery[] = "battery";

// connectivity:
//   check()  -> {connected: bool, transport: "wifi"|"ethernet"|"cellular"|"bluetooth"|"unknown"|"none",
//                metered: bool}
//   event "changed" with the same map.
inline constexpr char kConnectivity[] = "connectivity";

// file_selector: openFile({extensions}), getDirectoryPath() -> a local path, null when none chosen.
inline constexpr char kFileSelector[] = "file_selector";

// secure_storage: registered only; the application keeps its secure store itself.
inline constexpr char kSecureStorage[] = "secure_storage";

// media_libs: the media back-end's native libraries, opened on the first call.
//   ensureInitialized() -> {clientApiVersion: "major.minor"}; sets the C numeric locale libmpv needs;
//   fails with "not_available" when libmpv cannot be opened. Call it before the first mpv_create.
inline constexpr char kMediaLibs[] = "media_libs";

// video_output: the media back-end's video output; the application draws videos itself.
//   ensureInitialized() -> null; opens nothing (libmpv is opened with the first video)
inline constexpr char kVideoOutput[] = "video_output";

// permissions: registered only; a desktop grants everything.
//   status({permission}) -> "granted"
inline constexpr char kPermissions[] = "permissions";

// screen_info:
//   primaryDisplay() -> {width, height, visibleX, visibleY, visibleWidth, visibleHeight: logical px,
//                        scaleFactor: double}
//   allDisplays()    -> [the same map per screen]
inline constexpr char kScreenInfo[] = "screen_info";

// share:
//   shareText({text, subject?}) -> "copied": the platform has no share sheet, so the text goes to
//                                  the clipboard.
inline constexpr char kShare[] = "share";

// sqlite3: the SQLite library.
//   ensureInitialized() -> {version: "3.x.y"}
inline constexpr char kSqlite[] = "sqlite3";

// url_launcher:
//   launchUrl({url}) -> bool opened
//   openFolder({path}) -> bool opened
inline constexpr char kUrlLauncher[] = "url_launcher";

// window_manager: the main window.
//   ensureInitialized()              -> null
//   waitUntilReadyToShow({width, height, minimumWidth, minimumHeight, center: bool, title,
//                         titleBarStyle: "normal"}) -> null, once the options are applied
//   show() -> null; focus() -> null
//   state() -> {x, y (of the frame), width, height, minimumWidth, minimumHeight, title, visible, active}
inline constexpr char kWindowManager[] = "window_manager";

// The host registers the plug-ins in exactly this order.
inline constexpr std::array<std::string_view, 14> kRegistrationOrder = {
    kDeepLinks, kTagReader,   kBattery,     kConnectivity, kFileSelector,
    kSecureStorage, kMediaLibs, kVideoOutput, kPermissions, kScreenInfo,
    kShare,     kSqlite,      kUrlLauncher, kWindowManager,
};

} // namespace lirafon::plugins
