// The texts a public user page makes in its state; its fixed headings stand in its QML.
#pragma once

namespace lirafon::public_user_texts {

// The service's code for a user that does not exist or shows no public profile.
inline constexpr char kNotFoundCode[] = "not_found";
inline constexpr char kUnavailableTitle[] = "این پروفایل در دسترس نیست";
inline constexpr char kUnavailableSubtitle[] = "شاید کاربر پروفایلش را عمومی نکرده باشد.";
// The counts line: playlists, this, followed artists, then the end.
inline constexpr char kCountsMiddle[] = " پلی‌لیست · ";
inline constexpr char kCountsEnd[] = " هنرمند دنبال‌شده";
inline constexpr char kTrackCountSuffix[] = " ترک";

} // namespace lirafon::public_user_texts
