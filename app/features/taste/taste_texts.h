// The texts the taste picker produces from its logic: its button, its messages and what it says
// when the follow request fails. Headings that never change stand in the screen itself.
#pragma once

namespace lirafon::taste_texts {

inline constexpr char kPickLater[] = "بعداً انتخاب می‌کنم";
// "ادامه (3)", with Latin digits.
inline constexpr char kContinueWith[] = "ادامه (%1)";
inline constexpr char kSearchFailed[] = "جستجو انجام نشد. دوباره تلاش کنید.";
// The applied query in place of %1.
inline constexpr char kNoArtistNamed[] = "خواننده‌ای با نام «%1» پیدا نشد.\nنام لاتین خواننده را امتحان کنید.";
inline constexpr char kFollowFailed[] =
    "دنبال کردن خواننده‌های انتخابی انجام نشد؛ می‌توانی بعداً از صفحهٔ هر خواننده دنبالش کنی.";

} // namespace lirafon::taste_texts
