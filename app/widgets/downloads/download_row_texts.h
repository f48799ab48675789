// The texts of a download's row, its options and the folder sheets.
#pragma once

namespace lirafon::download_row_texts {

inline constexpr char kQueued[] = "در صف";
inline constexpr char kPaused[] = "متوقف شده";
inline constexpr char kFailed[] = "ناموفق";
// Followed by the post id, for a download without a title.
inline constexpr char kUntitledPrefix[] = "ترک ";
inline constexpr char kPercent[] = "٪";
inline constexpr char kPartsSeparator[] = " · ";

inline constexpr char kPause[] = "توقف دانلود";
inline constexpr char kResume[] = "ادامهٔ دانلود";
inline constexpr char kRetry[] = "تلاش دوباره";
inline constexpr char kDelete[] = "حذف از فهرست دانلود";
inline constexpr char kMore[] = "گزینه‌های بیشتر";

inline constexpr char kMoveToFolder[] = "انتقال به پوشه";
inline constexpr char kRevealFile[] = "باز کردن محل فایل";
inline constexpr char kRemoveDownload[] = "حذف از دانلودها";

inline constexpr char kNoFolder[] = "بدون پوشه";
inline constexpr char kCreateAndMove[] = "ساخت پوشهٔ جدید";
inline constexpr char kNewFolder[] = "پوشهٔ جدید";
inline constexpr char kFolderNameHint[] = "نام پوشه";
inline constexpr char kCancel[] = "انصراف";
inline constexpr char kSave[] = "ذخیره";

} // namespace lirafon::download_row_texts
