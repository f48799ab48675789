// The catalog's holders: the repository, one holder per read (most of them keyed), and the
// searches. The paged lists have holders of their own beside their controllers. The home, post,
// artist and official-playlist holders refetch when a user signs in or out; the recent searches
// when the signed-in user changes; nothing else follows the sign-in state. Only the artist search
// is disposed when nothing watches it.
#pragma once

#include "auth_controller.h"

#include "data/models/catalog_keys.h"
#include "data/repositories/catalog_repository.h"

#include "core/network/api_client_provider.h"
#include "core/state/state.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace lirafon {

// A key of the term holders without ":".
class InvalidTermKey : public std::invalid_argument {
public:
    explicit InvalidTermKey(const QString& key);
};

// The first page of an artist search asks for this many artists.
inline constexpr qint64 kArtistSearchPageSize = 40;

inline const auto catalogRepositoryProvider = Provider<std::shared_ptr<CatalogRepository>>(
    [](RefHandle ref) { return CatalogRepository::create(ref->watch(apiClientProvider)); });

// By the home screen's width class: "desktop", "tablet" or "mobile".
inline const auto homeSectionsProvider = FutureProvider<QList<HomeSection>>::family<QString>(
    [](RefHandle ref, QString platform) -> QCoro::Task<QList<HomeSection>> {
        ref->watch(authProvider.select(&AuthState::isAuthenticated));
        co_return co_await ref->watch(catalogRepositoryProvider)->home(platform);
    });

inline const auto postDetailProvider = FutureProvider<PostDetail>::family<qint64>(
    [](RefHandle ref, qint64 id) -> QCoro::Task<PostDetail> {
        ref->watch(authProvider.select(&AuthState::isAuthenticated));
        co_return co_await ref->watch(catalogRepositoryProvider)->post(id);
    });

inline const auto artistProvider = FutureProvider<Artist>::family<qint64>(
    [](RefHandle ref, qint64 id) -> QCoro::Task<Artist> {
        ref->watch(authProvider.select(&AuthState::isAuthenticated));
        co_return co_await ref->watch(catalogRepositoryProvider)->artist(id);
    });

// By the playlist's post id.
inline const auto adminPlaylistProvider = FutureProvider<AdminPlaylist>::family<qint64>(
    [](RefHandle ref, qint64 id) -> QCoro::Task<AdminPlaylist> {
        ref->watch(authProvider.select(&AuthState::isAuthenticated));
        co_return co_await ref->watch(catalogRepositoryProvider)->adminPlaylist(id);
    });

// The first page of a taxonomy's terms, by its name.
inline const auto termsProvider = FutureProvider<Paged<Term>>::family<QString>(
    [](RefHandle ref, QString taxonomy) -> QCoro::Task<Paged<Term>> {
        co_return co_await ref->watch(catalogRepositoryProvider)->terms(taxonomy);
    });

// The artists whose name holds the text: the first page only.
inline const auto artistSearchProvider = FutureProvider<QList<Artist>>::family<QString>(
                                             [](RefHandle ref, QString text) -> QCoro::Task<QList<Artist>> {
                                                 const auto repository = ref->watch(catalogRepositoryProvider);
                                                 const Paged<Artist> page =
                                                     co_await repository->artists(1, kArtistSearchPageSize, std::nullopt, text);
                                                 co_return page.items;
                                             })
                                             .autoDispose();

inline const auto exploreProvider = FutureProvider<QList<ExploreGroup>>([](RefHandle ref) -> QCoro::Task<QList<ExploreGroup>> {
    co_return co_await ref->watch(catalogRepositoryProvider)->explore();
});

// Fetched for guests too (the service answers an empty list).
inline const auto recentSearchesProvider = FutureProvider<QStringList>([](RefHandle ref) -> QCoro::Task<QStringList> {
    ref->watch(authProvider.select(&AuthState::userId));
    co_return co_await ref->watch(catalogRepositoryProvider)->recentSearches();
});

// A query of fewer than 2 characters, once trimmed, has no results and sends nothing.
inline const auto searchProvider = FutureProvider<SearchResults>::family<SearchQuery>(
    [](RefHandle ref, SearchQuery query) -> QCoro::Task<SearchResults> {
        const QString text = query.q.trimmed();
        if (text.size() < 2)
            co_return SearchResults();
        co_return co_await ref->watch(catalogRepositoryProvider)->search(text, query.type);
    });

// Fetched once; a failure stays for the run.
inline const auto trendingSearchesProvider = FutureProvider<QStringList>([](RefHandle ref) -> QCoro::Task<QStringList> {
    co_return co_await ref->watch(catalogRepositoryProvider)->trendingSearches();
});

// The term holders are keyed by a term key ("genre:201"); a key without ":" fails them.
inline const auto termProvider = FutureProvider<Term>::family<QString>([](RefHandle ref, QString key) -> QCoro::Task<Term> {
    const std::optional<TermKey> term = TermKey::parse(key);
    if (!term)
        throw InvalidTermKey(key);
    co_return co_await ref->watch(catalogRepositoryProvider)->term(term->taxonomy, term->id);
});

inline const auto termChildrenProvider = FutureProvider<Paged<Term>>::family<QString>(
    [](RefHandle ref, QString key) -> QCoro::Task<Paged<Term>> {
        const std::optional<TermKey> term = TermKey::parse(key);
        if (!term)
            throw InvalidTermKey(key);
        co_return co_await ref->watch(catalogRepositoryProvider)->terms(term->taxonomy, term->id);
    });

inline const auto termDetailProvider = FutureProvider<TermDetail>::family<QString>(
    [](RefHandle ref, QString key) -> QCoro::Task<TermDetail> {
        const std::optional<TermKey> term = TermKey::parse(key);
        if (!term)
            throw InvalidTermKey(key);
        co_return co_await ref->watch(catalogRepositoryProvider)->termDetail(term->taxonomy, term->id);
    });

} // namespace lirafon
