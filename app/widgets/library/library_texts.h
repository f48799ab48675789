// The texts that the library's sheets produce from their logic: the form's complaint and the
// messages after adding a track. Headings and labels that never change stand in the sheets.
#pragma once

namespace lirafon::library_texts {

inline constexpr char kNameMissing[] = "نام پلی‌لیست را وارد کنید.";
inline constexpr char kTrackAdded[] = "به پلی‌لیست اضافه شد.";
inline constexpr char kAlreadyInPlaylist[] = "از قبل در این پلی‌لیست بود.";

} // namespace lirafon::library_texts
