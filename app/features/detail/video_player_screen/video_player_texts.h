// The texts of the music-video page, for its views and their tests.
#pragma once

namespace lirafon::video_player_texts {

inline constexpr char kNoPlayableQuality[] = "کیفیت قابل پخشی برای این ویدیو نیست.";
inline constexpr char kPlaybackFailed[] = "پخش این ویدیو ممکن نشد.";
inline constexpr char kRetry[] = "تلاش دوباره";
inline constexpr char kBack[] = "بازگشت";
inline constexpr char kQuality[] = "کیفیت ویدیو";
inline constexpr char kPause[] = "مکث";
inline constexpr char kPlay[] = "پخش";

} // namespace lirafon::video_player_texts
