/*
 * Gives a section's raw items their typed form, one view for each record type, all through the
 * same reader. The views do not consult kind(), so the caller must choose the one that fits the
 * section.
 */
#include "home_section.h"

#include "raw_items.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(SectionTitle)
LIRAFON_RECORD_FUNCTIONS(SectionCta)
LIRAFON_RECORD_FUNCTIONS(HomeSection)

QList<PostCard> HomeSection::postCards() const { return readItems<PostCard>(items); }
QList<Artist> HomeSection::artists() const { return readItems<Artist>(items); }
QList<Term> HomeSection::terms() const { return readItems<Term>(items); }
QList<Release> HomeSection::releases() const { return readItems<Release>(items); }
QList<QuickAccessCard> HomeSection::quickAccess() const { return readItems<QuickAccessCard>(items); }
QList<BannerSlide> HomeSection::slides() const { return readItems<BannerSlide>(items); }
QList<UserPlaylistCard> HomeSection::userPlaylists() const { return readItems<UserPlaylistCard>(items); }
// Builds a new list on return; keep the result rather than calling this per item.
QList<TrackLight> HomeSection::tracks() const { return readItems<TrackLight>(items); }

} // namespace lirafon
