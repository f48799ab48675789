// The texts of the post and official playlist pages, for the views and their tests.
#pragma once

namespace lirafon::detail_texts {

inline constexpr char kMoreOptions[] = "گزینه‌های بیشتر";
inline constexpr char kTrackCountSuffix[] = " ترک";
inline constexpr char kViewsSuffix[] = " بازدید";
inline constexpr char kAlbum[] = "آلبوم";
inline constexpr char kSong[] = "آهنگ";
inline constexpr char kDownload[] = "دانلود";
inline constexpr char kDownloadAlbum[] = "دانلود آلبوم";
inline constexpr char kNoTracks[] = "ترکی برای این پست ثبت نشده";
// The desktop page's section titles, which stay English there.
inline constexpr char kTracksTitle[] = "Tracks";
inline constexpr char kRelatedTitle[] = "Similar Songs";
inline constexpr char kOfficialPlaylist[] = "پلی‌لیست رسمی";
inline constexpr char kMusicVideo[] = "موزیک ویدیو";
inline constexpr char kQualitySeparator[] = " · ";
inline constexpr char kEmptyPlaylist[] = "این پلی‌لیست هنوز ترکی ندارد";

} // namespace lirafon::detail_texts
