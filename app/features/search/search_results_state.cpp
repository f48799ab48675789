/*
 * Watches the search for one pair of query and type and spreads its state over a view, an error
 * text, a best match and four list models. A change of either half of the key goes through
 * watch(), which replaces the subscription, and show() then updates everything before it sends a
 * single signal.
 */
#include "search_results_state.h"

#include "search_screen_state.h"

#include "providers/catalog_providers.h"
#include "core/utils/user_facing_error.h"

namespace lirafon {

SearchResultsState::SearchResultsState(QObject* parent)
    : ScreenState(parent)
{
}

SearchResultsState::View SearchResultsState::viewOf(const AsyncValue<SearchResults>& results)
{
    // A finished failure hides results still held; during a retry they show again, or the skeleton
    // if there are none.
    if (results.hasError() && !results.isLoading())
        return Failure;
    if (!results.hasValue())
        return Skeleton;
    return results.value().isEmpty() ? NoResults : Results;
}

void SearchResultsState::setQuery(const QString& query)
{
    if (query == m_key.q)
        return;
    m_key.q = query;
    emit keyChanged();
    watch();
}

void SearchResultsState::setType(const QString& type)
{
    if (type == m_key.type)
        return;
    m_key.type = type;
    emit keyChanged();
    watch();
}

void SearchResultsState::opened()
{
    watch();
}

void SearchResultsState::watch()
{
    if (!hasContainer())
        return;
    // A query too short for a search watches nothing: the page shows the idle view meanwhile.
    if (m_key.q.trimmed().size() < SearchScreenState::kShortestQuery) {
        m_subscription.close();
        return;
    }
    m_subscription = container().listen(
        searchProvider(m_key), [this](const AsyncValue<SearchResults>& results) { show(results); }, true);
}

void SearchResultsState::show(const AsyncValue<SearchResults>& results)
{
    m_view = viewOf(results);
    setErrorText(m_view == Failure ? userMessageFor(results.error()) : QString());
    // Any view but Results empties the lists, so a failure after 20 songs leaves hasSongs false.
    const SearchResults shown = m_view == Results ? results.value() : SearchResults();
    m_top = TopResult::of(shown);
    m_songs.setRecords(shown.songs);
    m_artists.setRecords(shown.artists);
    m_albums.setRecords(shown.albums);
    m_playlists.setRecords(shown.playlists);
    emit resultsChanged();
}

void SearchResultsState::retry()
{
    if (hasContainer() && m_key.q.trimmed().size() >= SearchScreenState::kShortestQuery)
        container().invalidate(searchProvider(m_key));
}

} // namespace lirafon
