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

} // namespace lirafon::LibraryActions
