// The signed-in user's library: its repository, the lists that follow the signed-in user, and the
// actions every writer of the library uses afterwards.
#pragma once

#include "auth_controller.h"

#include "data/repositories/library_repository.h"

#include "core/network/api_client_provider.h"
#include "core/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace lirafon {

inline const auto libraryRepositoryProvider = Provider<std::shared_ptr<LibraryRepository>>(
    [](RefHandle ref) { return LibraryRepository::create(ref->watch(apiClientProvider)); });

inline const auto myPlaylistsProvider = FutureProvider<QList<UserPlaylist>>([](RefHandle ref) -> QCoro::Task<QList<UserPlaylist>> {
    ref->watch(authProvider.select(&AuthState::userId));
    co_return co_await ref->watch(libraryRepositoryProvider)->myPlaylists();
});

inline const auto followedArtistsProvider = FutureProvider<QList<Artist>>([](RefHandle ref) -> QCoro::Task<QList<Artist>> {
    ref->watch(authProvider.select(&AuthState::userId));
    co_return co_await ref->watch(libraryRepositoryProvider)->followedArtists();
});

inline const auto favoriteTracksProvider = FutureProvider<QList<TrackLight>>([](RefHandle ref) -> QCoro::Task<QList<TrackLight>> {
    ref->watch(authProvider.select(&AuthState::userId));
    co_return co_await ref->watch(libraryRepositoryProvider)->favoriteTracks();
});

inline const auto favoritePostsProvider = FutureProvider<QList<PostCard>>([](RefHandle ref) -> QCoro::Task<QList<PostCard>> {
    ref->watch(authProvider.select(&AuthState::userId));
    co_return co_await ref->watch(libraryRepositoryProvider)->favoritePosts();
});

inline const auto librarySummaryProvider = FutureProvider<LibrarySummary>([](RefHandle ref) -> QCoro::Task<LibrarySummary> {
    ref->watch(authProvider.select(&AuthState::userId));
    co_return co_await ref->watch(libraryRepositoryProvider)->summary();
});

// One user playlist with its tracks, by playlist id. Kept for the run and fetched again only when
// invalidated: it does not follow the signed-in user.
inline const auto userPlaylistProvider = FutureProvider<std::pair<UserPlaylist, QList<TrackLight>>>::family<QString>(
    [](RefHandle ref, QString id) -> QCoro::Task<std::pair<UserPlaylist, QList<TrackLight>>> {
        co_return co_await ref->watch(libraryRepositoryProvider)->playlist(id);
    });

// The public page of a user, by user id; kept like userPlaylistProvider.
inline const auto publicUserProvider = FutureProvider<PublicProfile>::family<qint64>(
    [](RefHandle ref, qint64 id) -> QCoro::Task<PublicProfile> {
        co_return co_await ref->watch(libraryRepositoryProvider)->publicUser(id);
    });

namespace LibraryActions {

// The library's repository, read without following it.
std::shared_ptr<LibraryRepository> library(ProviderContainer& holders);
// After a write: the summary, favourite posts, favourite tracks, followed artists and own
// playlists, in that order, fetch again when next watched (at once for the watched ones).
void refreshLibrary(ProviderContainer& holders);
// After a write to one playlist (its name, visibility or tracks, or its deletion): the library as
// refreshLibrary does, and that playlist, fetched again at once where a page shows it.
void refreshPlaylist(ProviderContainer& holders, const QString& id);

} // namespace LibraryActions

} // namespace lirafon
