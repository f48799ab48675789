// The texts of the explore and see-all pages and the location the explore page's followed-artists
// row leads to, for the views and their tests.
#pragma once

namespace lirafon::explore_texts {

inline constexpr char kTitle[] = "اکسپلور";
inline constexpr char kNoGroups[] = "هنوز دسته‌بندی‌ای ثبت نشده";
inline constexpr char kFollowedTitle[] = "Your Artists";
inline constexpr char kFollowedLocation[] = "/library?tab=artists";
// The see-all page's title when its link gives none.
inline constexpr char kSeeAllTitle[] = "همهٔ آهنگ‌ها";
// The chip that chooses no category.
inline constexpr char kAllChip[] = "همه";

} // namespace lirafon::explore_texts
