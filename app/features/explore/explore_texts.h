// The texts of the explore and see-all pages, for the views and their tests.
#pragma once

namespace lirafon::explore_texts {

// The see-all page's title when its link gives none.
inline constexpr char kSeeAllTitle[] = "همهٔ آهنگ‌ها";
// The chip that chooses no category.
inline constexpr char kAllChip[] = "همه";

} // namespace lirafon::explore_texts
