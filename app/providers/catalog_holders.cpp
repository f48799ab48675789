/*
 * Registers the providers behind the home, search, artist, term, post, comment and library data in
 * one call, gathering here the headers that declare them.
 */
#include "catalog_holders.h"

#include "catalog_providers.h"
#include "comments_controller.h"
#include "library_providers.h"
#include "paged_artists_controller.h"
#include "post_list_controller.h"

#include "core/state/holder_registry.h"

namespace lirafon {

// The list is explicit: a provider declared in one of the included headers is not registered by
// this function until it has its own line. Each entry passes the provider object itself, so its
// declaring header has to be included above, and renaming a provider means changing its entry too.
void registerCatalogHolders()
{
    LIRAFON_REGISTER_HOLDER(homeSectionsProvider);
    LIRAFON_REGISTER_HOLDER(postDetailProvider);
    LIRAFON_REGISTER_HOLDER(artistProvider);
    LIRAFON_REGISTER_HOLDER(adminPlaylistProvider);
    LIRAFON_REGISTER_HOLDER(termsProvider);
    LIRAFON_REGISTER_HOLDER(artistSearchProvider);
    LIRAFON_REGISTER_HOLDER(exploreProvider);
    LIRAFON_REGISTER_HOLDER(recentSearchesProvider);
    LIRAFON_REGISTER_HOLDER(searchProvider);
    LIRAFON_REGISTER_HOLDER(trendingSearchesProvider);
    LIRAFON_REGISTER_HOLDER(termProvider);
    LIRAFON_REGISTER_HOLDER(termChildrenProvider);
    LIRAFON_REGISTER_HOLDER(termDetailProvider);
    LIRAFON_REGISTER_HOLDER(artistArchiveProvider);
    LIRAFON_REGISTER_HOLDER(popularArtistsProvider);
    LIRAFON_REGISTER_HOLDER(postListProvider);
    LIRAFON_REGISTER_HOLDER(commentsProvider);
    LIRAFON_REGISTER_HOLDER(myPlaylistsProvider);
    LIRAFON_REGISTER_HOLDER(followedArtistsProvider);
    LIRAFON_REGISTER_HOLDER(favoriteTracksProvider);
    LIRAFON_REGISTER_HOLDER(favoritePostsProvider);
    LIRAFON_REGISTER_HOLDER(librarySummaryProvider);
}

} // namespace lirafon
