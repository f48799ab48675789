/*
 * Hands out the library's repository and marks stale holders after a write; the refresh functions
 * only invalidate, so fetching stays with the holders and a caller gets nothing to wait for.
 */
#include "library_providers.h"

namespace lirafon::LibraryActions {

std::shared_ptr<LibraryRepository> library(ProviderContainer& holders)
{
    return holders.read(libraryRepositoryProvider);
}

void refreshLibrary(ProviderContainer& holders)
{
    holders.invalidate(librarySummaryProvider);
    holders.invalidate(favoritePostsProvider);
    holders.invalidate(favoriteTracksProvider);
    holders.invalidate(followedArtistsProvider);
    holders.invalidate(myPlaylistsProvider);
}

void refreshPlaylist(ProviderContainer& holders, const QString& id)
{
    holders.invalidate(userPlaylistProvider(id));
    refreshLibrary(holders);
}

} // namespace lirafon::LibraryActions
