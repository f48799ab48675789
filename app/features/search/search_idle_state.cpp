/*
 * Follows two lists of search terms, recent and trending, and deletes recent ones. Watching begins
 * when the view is active and a container exists, whichever comes last, and each new state
 * replaces the records of its model. Deletion runs in a detached coroutine outside the class,
 * which then invalidates the recent searches so that the subscription brings the new list.
 */
#include "search_idle_state.h"

#include "providers/catalog_providers.h"
#include "core/utils/uncaught_errors.h"

#include <QPointer>

namespace lirafon {

namespace {

QCoro::Task<> deleteRecentSearches(std::shared_ptr<CatalogRepository> repository, QPointer<ProviderContainer> holders,
                                   std::optional<QString> term)
{
    // The arguments are the coroutine's own, so a deletion goes on after the view is gone. If this
    // throws, the list isn't invalidated.
    co_await repository->clearRecentSearches(std::move(term));
    // The container may have been destroyed during the wait.
    if (holders)
        holders->invalidate(recentSearchesProvider);
}

} // namespace

SearchIdleState::SearchIdleState(QObject* parent)
    : ScreenState(parent)
    , m_recent(&SearchTerm::term)
    , m_trending(&SearchTerm::term)
{
}

QStringList SearchIdleState::shownTerms(const AsyncValue<QStringList>& terms)
{
    return terms.hasValue() && !terms.hasError() ? terms.value() : QStringList();
}

void SearchIdleState::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    watch();
}

void SearchIdleState::opened()
{
    watch();
}

void SearchIdleState::watch()
{
    // Once watched, the terms stay followed while the results view is shown in the idle view's place.
    if (!m_active || !hasContainer() || m_recentSubscription.isActive())
        return;
    m_recentSubscription = container().listen(
        recentSearchesProvider, [this](const AsyncValue<QStringList>& terms) { show(m_recent, terms); }, true);
    m_trendingSubscription = container().listen(
        trendingSearchesProvider, [this](const AsyncValue<QStringList>& terms) { show(m_trending, terms); }, true);
}

void SearchIdleState::show(RecordListModel<SearchTerm>& model, const AsyncValue<QStringList>& terms)
{
    QList<SearchTerm> shown;
    for (const QString& term : shownTerms(terms))
        shown.append(SearchTerm{term});
    // Filled before the signal, because hasRecent, hasTrending and hintShown count the rows of the
    // models.
    model.setRecords(shown);
    emit termsChanged();
}

void SearchIdleState::remove(const QString& term)
{
    deleteRecent(term);
}

void SearchIdleState::removeAll()
{
    // An absent term stands for all of them; remove() always passes a present one.
    deleteRecent(std::nullopt);
}

void SearchIdleState::deleteRecent(std::optional<QString> term)
{
    if (!hasContainer())
        return;
    ProviderContainer& holders = container();
    detach(deleteRecentSearches(holders.read(catalogRepositoryProvider), QPointer<ProviderContainer>(&holders), std::move(term)));
}

} // namespace lirafon
