/*
 * Picks a group's title and turns its raw items into terms or artists on request.
 */
#include "explore_group.h"

#include "raw_items.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(ExploreGroup)

QString ExploreGroup::displayLabel() const
{
    static const std::pair<const char*, const char*> titles[] = {
        {taxonomies::kSinger, "Artists"}, {taxonomies::kGenre, "Genres"},         {taxonomies::kMood, "Moods"},
        {taxonomies::kInstrument, "Instruments"}, {taxonomies::kCategory, "Categories"},
    };
    for (const auto& [name, title] : titles) {
        // The match is exact and case-sensitive, so a differently cased taxonomy falls through to
        // the service's label.
        if (taxonomy == QLatin1String(name))
            return QString::fromLatin1(title);
    }
    return label;
}

// Does not check isArtists(); the caller picks the fitting view.
QList<Term> ExploreGroup::terms() const { return readItems<Term>(items); }
QList<Artist> ExploreGroup::artists() const { return readItems<Artist>(items); }

} // namespace lirafon
