// The texts of the account pages that their C++ states use: the questions they ask and what they
// tell afterwards.
#pragma once

namespace lirafon::profile_texts {

inline constexpr char kLogoutTitle[] = "خروج از حساب";
inline constexpr char kLogoutMessage[] = "از حساب کاربری‌ات خارج می‌شوی. دانلودهای ذخیره‌شده باقی می‌مانند.";
inline constexpr char kLogoutConfirm[] = "خروج";

inline constexpr char kLogoutDeviceTitle[] = "خروج از این دستگاه";
inline constexpr char kLogoutThisDeviceMessage[] = "این همان دستگاهی است که الان روی آن هستی؛ بعد از خروج باید دوباره وارد شوی.";
// "«name» …", the device's shown name inside the marks.
inline constexpr char kLogoutOtherDeviceMessage[] = "«%1» از حساب خارج می‌شود. دفعهٔ بعد که باز شود، باید دوباره وارد شود.";
inline constexpr char kLogoutDeviceConfirm[] = "خروج";
inline constexpr char kDeviceLoggedOut[] = "«%1» خارج شد.";

inline constexpr char kLogoutAllTitle[] = "خروج از همهٔ دستگاه‌ها";
inline constexpr char kLogoutAllMessage[] = "همهٔ نشست‌ها بسته می‌شود؛ همین دستگاه هم دوباره باید وارد شود.";
inline constexpr char kLogoutAllConfirm[] = "خروج از همه";

// "با این حساب روی n دستگاه …", n in Latin digits.
inline constexpr char kActiveDevicesNote[] =
    "با این حساب روی %1 دستگاه وارد شده‌ای. اگر دستگاهی را نمی‌شناسی، از همه خارج شو و رمزت را عوض کن.";
inline constexpr char kVersionPrefix[] = "نسخهٔ ";
inline constexpr char kLastSeenPrefix[] = "آخرین فعالیت: ";

inline constexpr char kJustNow[] = "همین حالا";
inline constexpr char kMinutesAgo[] = " دقیقه پیش";
inline constexpr char kHoursAgo[] = " ساعت پیش";
inline constexpr char kDaysAgo[] = " روز پیش";
inline constexpr char kMonthsAgo[] = " ماه پیش";

} // namespace lirafon::profile_texts
