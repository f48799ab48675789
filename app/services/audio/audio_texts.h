// The texts of playback: what the listener reads, and the diagnostic lines (printed only in
// debug mode, after the "[audio] " prefix).
#pragma once

namespace lirafon::audio_texts {

// A track that could not be played.
inline constexpr char kLoadFailed[] = "پخش این آهنگ ممکن نشد. دوباره تلاش کنید.";

// The favourite and close buttons of the system's media controls.
inline constexpr char kFavoriteLabel[] = "علاقه‌مندی";
inline constexpr char kCloseLabel[] = "بستن";

namespace debug {
inline constexpr char kPrepareFailed[] = "آماده‌سازی ترک شکست خورد: ";
inline constexpr char kNoSource[] = "منبع صوتی ساخته نشد — پخش لغو شد.";
inline constexpr char kQualities[] = "کیفیت‌های موجود: ";
inline constexpr char kPreferred[] = " · ترجیح: ";
inline constexpr char kAutomatic[] = "خودکار";
inline constexpr char kCellular[] = " · دیتای موبایل: ";
inline constexpr char kChosen[] = " · انتخاب‌شده: ";
inline constexpr char kNone[] = "(هیچ‌کدام)";
inline constexpr char kPlayFailed[] = "فرمان پخش خطا داد: ";
inline constexpr char kLoadFailed[] = "بارگذاری ترک شکست خورد: ";
} // namespace debug

} // namespace lirafon::audio_texts
