// The explore page's own texts and the location its followed-artists row leads to, for the views
// and their tests.
#pragma once

namespace lirafon::explore_texts {

inline constexpr char kTitle[] = "اکسپلور";
inline constexpr char kNoGroups[] = "هنوز دسته‌بندی‌ای ثبت نشده";
inline constexpr char kFollowedTitle[] = "Your Artists";
inline constexpr char kFollowedLocation[] = "/library?tab=artists";

} // namespace lirafon::explore_texts
