// The texts of the artist page, for its views and their tests.
#pragma once

namespace lirafon::artist_texts {

inline constexpr char kTopTracksTab[] = "محبوب‌ترین‌ها";
inline constexpr char kAlbumsTab[] = "آلبوم‌ها";
inline constexpr char kSinglesTab[] = "تک‌آهنگ‌ها";
inline constexpr char kPlaylistsTab[] = "پلی‌لیست‌ها";
inline constexpr char kReelsTab[] = "ریلزها";
inline constexpr char kAboutTab[] = "درباره";

// Each follows a compact count.
inline constexpr char kPlaysSuffix[] = " پخش";
inline constexpr char kFollowersSuffix[] = " دنبال‌کننده";
inline constexpr char kWorksSuffix[] = " اثر";

inline constexpr char kNoWorks[] = "اثری برای این هنرمند ثبت نشده";
inline constexpr char kPlay[] = "پخش";
inline constexpr char kMore[] = "گزینه‌های بیشتر";
inline constexpr char kShufflePlay[] = "پخش تصادفی";
inline constexpr char kShare[] = "اشتراک‌گذاری";

} // namespace lirafon::artist_texts
