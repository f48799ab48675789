// The texts of the downloads screens that their C++ uses.
#pragma once

namespace lirafon::downloads_texts {

// These are UTF-8 bytes, so they must be read with QString::fromUtf8().
inline constexpr char kRenameFolderTitle[] = "تغییر نام پوشه";
// The %1 is where deleteFolder() puts the folder's name; without it the question would not say
// which folder goes.
inline constexpr char kDeleteFolderTitle[] = "حذف «%1»";
inline constexpr char kDeleteFolderMessage[] = "خودِ آهنگ‌ها پاک نمی‌شوند و به فهرست اصلی دانلودها برمی‌گردند.";
inline constexpr char kDeleteFolderConfirm[] = "حذف پوشه";

inline constexpr char kRemoveAllTitle[] = "پاک‌کردن همهٔ دانلودها";
inline constexpr char kRemoveAllMessage[] = "همهٔ فایل‌های آفلاین از دستگاه حذف می‌شوند. ادامه می‌دهی؟";
inline constexpr char kRemoveAllConfirm[] = "پاک کن";

inline constexpr char kCleanUpDone[] = "پاک‌سازی انجام شد.";

} // namespace lirafon::downloads_texts
