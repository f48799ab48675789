// The texts of starting downloads: the outcome of a request, the download of a list and the
// quality sheet.
#pragma once

namespace lirafon::download_action_texts {

inline constexpr char kQueuedOne[] = "به صف دانلود اضافه شد.";
inline constexpr char kQueuedList[] = "دانلود شروع شد.";
inline constexpr char kAlreadyExists[] = "این ترک از قبل دانلود شده یا در صف است.";
inline constexpr char kLimitReached[] = "به سقف دانلود رسیده‌ای. چند مورد را پاک کن.";
inline constexpr char kStorageFull[] =
    "به سقف فضایی که در تنظیمات گذاشته‌ای رسیدی. سقف را بالا ببر یا چند دانلود را پاک کن.";
inline constexpr char kNotCharging[] = "«دانلود فقط هنگام شارژ» روشن است و دستگاه به برق وصل نیست.";
inline constexpr char kFailed[] = "شروع دانلود ناموفق بود. دوباره تلاش کن.";
// While the downloads' own file cannot be read, no download starts.
inline constexpr char kUnreadable[] = "فایل دانلودها خوانا نیست؛ تا خوانا نشود، دانلود تازه‌ای شروع نمی‌شود.";

inline constexpr char kNothingToDownload[] = "ترک قابل‌دانلودی در این لیست نیست.";
inline constexpr char kUnsupported[] = "دانلود روی این نسخه در دسترس نیست.";
// %1: the number of tracks, in ASCII digits.
inline constexpr char kOneQualityForAll[] = "برای هر %1 ترک همین کیفیت به کار می‌رود.";
inline constexpr char kListStarting[] = "دانلود %1 ترک شروع شد…";
inline constexpr char kListQueued[] = "%1 ترک به صف دانلود اضافه شد.";

inline constexpr char kSheetTitle[] = "انتخاب کیفیت دانلود";
inline constexpr char kLinksFailed[] = "فهرست کیفیت‌ها نیامد. دانلود با بهترین کیفیتِ موجود انجام می‌شود.";
inline constexpr char kNoLinks[] = "برای این آهنگ فایلی برای دانلود ثبت نشده.";
inline constexpr char kDontAskAgain[] = "دیگر نپرس";
inline constexpr char kDontAskAgainHint[] = "از تنظیمات → دانلود و حافظه دوباره روشن می‌شود.";
inline constexpr char kDownload[] = "دانلود";

} // namespace lirafon::download_action_texts
