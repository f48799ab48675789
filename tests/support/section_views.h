// A home section's items read as the records of its kind, as the section renderer reads them.
#pragma once

#include "data/models/home_section.h"

namespace lirafon::test {

// Calls `visit` with the section's typed view of its kind; the call-to-action kinds have no items
// and are not visited. The typed view's type error passes through.
template<class Visit>
void visitTypedItems(const HomeSection& section, Visit&& visit)
{
    switch (section.kind()) {
    case SectionKind::bannerSlider:
        visit(section.slides());
        break;
    case SectionKind::promoBanner:
    case SectionKind::customHtmlCard:
        break;
    case SectionKind::quickAccess:
        visit(section.quickAccess());
        break;
    case SectionKind::reels:
        visit(section.releases());
        break;
    case SectionKind::djMixes:
    case SectionKind::dailyPick:
    case SectionKind::tracksColumn:
        visit(section.tracks());
        break;
    case SectionKind::topArtists:
        visit(section.artists());
        break;
    case SectionKind::userPlaylists:
        visit(section.userPlaylists());
        break;
    case SectionKind::categories:
        visit(section.terms());
        break;
    case SectionKind::playlists:
    case SectionKind::newReleases:
    case SectionKind::mostPopular:
    case SectionKind::unknown:
        visit(section.postCards());
        break;
    }
}

} // namespace lirafon::test
