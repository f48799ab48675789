// The texts of device music that its holders give.
#pragma once

namespace lirafon::device_music_texts {

// The group of rows whose folder, artist or album is not known.
inline constexpr char kUnknownGroup[] = "نامشخص";

} // namespace lirafon::device_music_texts
