// The texts of the track menu and of the track rows' actions, for the views and their tests.
#pragma once

namespace lirafon::track_menu_texts {

inline constexpr char kAddToFavorites[] = "افزودن به علاقه‌مندی";
inline constexpr char kRemoveFromFavorites[] = "حذف از علاقه‌مندی";
inline constexpr char kAddToPlaylist[] = "افزودن به پلی‌لیست";
inline constexpr char kRemoveFromPlaylist[] = "حذف از این پلی‌لیست";
inline constexpr char kPlayNext[] = "پخش بعدی";
inline constexpr char kLyric[] = "متن آهنگ";
inline constexpr char kDownload[] = "دانلود";
inline constexpr char kDownloaded[] = "دانلود شده";
inline constexpr char kShare[] = "اشتراک‌گذاری";
inline constexpr char kGoToArtists[] = "رفتن به هنرمندان";
inline constexpr char kGoToAlbum[] = "رفتن به آلبوم";
inline constexpr char kRemoveFromDevice[] = "حذف از دستگاه";
// After the menu's toggle took a track out of the favourites: the menu may have offered to add it.
inline constexpr char kRemovedFromFavorites[] = "از علاقه‌مندی‌ها حذف شد.";
inline constexpr char kNoLyric[] = "برای این آهنگ متنی ثبت نشده.";
inline constexpr int kNoLyricMs = 4000;

} // namespace lirafon::track_menu_texts
