// The texts a user playlist's page makes in its state; the page's fixed labels stand in its QML.
#pragma once

namespace lirafon::user_playlist_texts {

inline constexpr char kOwnKicker[] = "پلی‌لیست شما";
inline constexpr char kOthersKicker[] = "پلی‌لیست کاربر";
inline constexpr char kTrackCountSuffix[] = " ترک";
inline constexpr char kPublic[] = "عمومی";
inline constexpr char kPrivate[] = "خصوصی";
// The owner's chip is this and the owner's name.
inline constexpr char kOwnerProfile[] = "پروفایل ";

} // namespace lirafon::user_playlist_texts
