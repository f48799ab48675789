// The texts of the taxonomy and term pages.
#pragma once

namespace lirafon::term_texts {

// Page titles of the taxonomies the catalog knows.
inline constexpr char kSingersTitle[] = "خوانندگان";
inline constexpr char kGenresTitle[] = "سبک‌ها";
inline constexpr char kMoodsTitle[] = "حال و هوا";
inline constexpr char kInstrumentsTitle[] = "سازها";
inline constexpr char kCategoriesTitle[] = "دسته‌بندی‌ها";

// What kind of term the hero shows, by taxonomy.
inline constexpr char kGenreWord[] = "ژانر";
inline constexpr char kMoodWord[] = "حال و هوا";
inline constexpr char kInstrumentWord[] = "ساز";
inline constexpr char kCategoryWord[] = "دسته";
inline constexpr char kOtherWord[] = "دسته‌بندی";

inline constexpr char kWorksSuffix[] = " اثر";
inline constexpr char kArtistsSuffix[] = " هنرمند";
inline constexpr char kFactSeparator[] = " • ";

inline constexpr char kSongsTab[] = "آهنگ‌ها";
inline constexpr char kAlbumsTab[] = "آلبوم‌ها";
inline constexpr char kArtistsTab[] = "هنرمندان";
inline constexpr char kPlaylistsTab[] = "پلی‌لیست‌ها";

inline constexpr char kNoTerms[] = "موردی یافت نشد";
inline constexpr char kNoArtists[] = "هنرمندی یافت نشد";
inline constexpr char kShuffleTooltip[] = "پخش تصادفی";

} // namespace lirafon::term_texts
