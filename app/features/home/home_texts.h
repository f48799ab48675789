// The texts of the home page that its logic chooses: the library shortcuts of the quick-access
// grid. Labels that never change stand in the views themselves.
#pragma once

namespace lirafon::home_texts {

inline constexpr char kLikedTracks[] = "آهنگ‌های لایک‌شده";
inline constexpr char kMyPlaylists[] = "پلی‌لیست‌های من";
inline constexpr char kRecentlyPlayed[] = "اخیراً شنیده‌شده";
inline constexpr char kFollowedArtists[] = "هنرمندان دنبال‌شده";
inline constexpr char kLikedReels[] = "ریلیزهای لایک‌شده";

} // namespace lirafon::home_texts
