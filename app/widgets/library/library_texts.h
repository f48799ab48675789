// The texts that the library's sheets and toggles produce from their logic: the form's complaint,
// the messages after adding a track, the question before deleting a playlist, the favourite
// heart's tooltips and the follow button's labels. Headings and labels that never change stand in the sheets.
#pragma once

namespace lirafon::library_texts {

inline constexpr char kNameMissing[] = "نام پلی‌لیست را وارد کنید.";
inline constexpr char kTrackAdded[] = "به پلی‌لیست اضافه شد.";
inline constexpr char kAlreadyInPlaylist[] = "از قبل در این پلی‌لیست بود.";
inline constexpr char kDeleteTitle[] = "حذف پلی‌لیست";
// The question is "«", the playlist's title, then this.
inline constexpr char kDeleteQuestionEnd[] = "» حذف شود؟ این کار برگشت‌پذیر نیست.";
inline constexpr char kDeleteConfirm[] = "حذف";
inline constexpr char kAddToFavorites[] = "افزودن به علاقه‌مندی‌ها";
inline constexpr char kRemoveFromFavorites[] = "حذف از علاقه‌مندی‌ها";
inline constexpr char kFollow[] = "دنبال کردن";
inline constexpr char kFollowing[] = "دنبال می‌کنید";

} // namespace lirafon::library_texts
