// The download service's own texts.
#pragma once

namespace lirafon::download_texts {

// A download's name without a title.
inline constexpr char kUntitled[] = "آهنگ";
// The failure a row shows, whatever the downloader said.
inline constexpr char kFailed[] = "دانلود ناموفق بود";
inline constexpr char kQueueRefused[] = "صف دانلود نپذیرفت";

// The downloader's notifications; "{displayName}" is the task's name.
inline constexpr char kRunningTitle[] = "در حال دانلود";
inline constexpr char kCompleteTitle[] = "دانلود شد";
inline constexpr char kErrorTitle[] = "دانلود ناموفق";
inline constexpr char kPausedTitle[] = "متوقف شد";
inline constexpr char kNotificationBody[] = "{displayName}";

} // namespace lirafon::download_texts
