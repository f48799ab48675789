// The download service's own texts.
#pragma once

namespace lirafon::download_texts {

// A download's name without a title.
inline constexpr char kUntitled[] = "آهنگ";
// The failure a row shows, whatever the downloader said.
inline constexpr char kFailed[] = "دانلود ناموفق بود";
inline constexpr char kQueueRefused[] = "صف دانلود نپذیرفت";
// A failure because the disk had no room for the file or for the download's record.
inline constexpr char kNoSpace[] = "فضای کافی روی دیسک نیست";
// A queued download waits for the server to be reachable again.
inline constexpr char kWaitingForConnection[] = "در انتظار اتصال";
// The finished file could not be moved into the download folder.
inline constexpr char kNotPlaced[] = "فایل به پوشهٔ دانلودها منتقل نشد";

// The downloader's notifications; "{displayName}" is the task's name.
inline constexpr char kRunningTitle[] = "در حال دانلود";
inline constexpr char kCompleteTitle[] = "دانلود شد";
inline constexpr char kErrorTitle[] = "دانلود ناموفق";
inline constexpr char kPausedTitle[] = "متوقف شد";
inline constexpr char kNotificationBody[] = "{displayName}";

} // namespace lirafon::download_texts
