// The texts of the settings pages that their C++ side shows: the labels of the rows' values and
// what the rows' actions tell afterwards.
#pragma once

namespace lirafon::settings_texts {

inline constexpr char kNormalTextScale[] = "عادی";
inline constexpr char kPercentSign[] = "٪";
inline constexpr char kTimesSign[] = "×";

inline constexpr char kNoCap[] = "بی‌سقف";
inline constexpr char kGigabytesSuffix[] = " گیگ";
inline constexpr char kOff[] = "خاموش";
inline constexpr char kDaysSuffix[] = " روز";
inline constexpr char kCapNote[] = "با رسیدن به این حجم، دانلود تازه شروع نمی‌شود.";
inline constexpr char kNoCapNote[] = "محدودیتی گذاشته نشده.";
// "… {n} روز …", the age in days.
inline constexpr char kAutoDeleteNote[] = "دانلودی که %1 روز از تمام‌شدنش گذشته پاک می‌شود.";
inline constexpr char kNoAutoDeleteNote[] = "دانلودها تا وقتی خودت پاکشان نکنی می‌مانند.";
inline constexpr char kUnknownVersion[] = "—";

inline constexpr char kSearchHistoryCleared[] = "تاریخچهٔ جستجو پاک شد.";
inline constexpr char kUpdateAvailable[] = "نسخهٔ تازه‌ای موجود است.";
inline constexpr char kUpToDate[] = "شما آخرین نسخه را دارید.";
inline constexpr char kUpdateCheckOffline[] = "به اینترنت وصل نیستی؛ بررسی به‌روزرسانی انجام نشد.";
inline constexpr char kFolderChosen[] = "دانلودهای تازه در پوشهٔ انتخابی ذخیره می‌شوند.";
inline constexpr char kImageCacheCleared[] = "کش تصاویر پاک شد.";

inline constexpr char kClearDownloadsTitle[] = "پاک کردن همهٔ دانلودها";
inline constexpr char kClearDownloadsMessage[] = "همهٔ فایل‌های دانلودشده از این دستگاه حذف می‌شوند. برگشت‌پذیر نیست.";
inline constexpr char kClearDownloadsConfirm[] = "پاک کن";

} // namespace lirafon::settings_texts
