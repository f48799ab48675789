/*
 * Fetches page 1 and the later pages of a post list through the same fetchPage, so build must
 * store the query before calling it.
 */
#include "post_list_controller.h"

namespace lirafon {

QCoro::Task<Paged<PostCard>> PostListController::build(RefHandle ref, PostListQuery query)
{
    m_query = query;
    m_loadingFor.reset();
    const Paged<PostCard> first = co_await fetchPage(ref, 1);
    co_return shownFirst(ref, first);
}

QCoro::Task<Paged<PostCard>> PostListController::fetchPage(RefHandle build, qint64 page)
{
    const PostListQuery query = m_query;
    const auto repository = build->read(catalogRepositoryProvider);
    // A kind selects the term's posts and ignores orderby and terms; without one, termKey goes
    // unused.
    if (!query.kind.isEmpty()) {
        const TermKey term = TermKey::parseLeniently(query.termKey);
        co_return co_await repository->termKindPosts(term.id, query.kind, page, term.taxonomy);
    }
    co_return co_await repository->posts(query.orderby, page, query.terms);
}

bool PostListController::isLoadingMore(const Paged<PostCard>&) const
{
    const auto loading = m_loadingFor.lock();
    // A guard set by an earlier build no longer matches ref(), so it cannot block paging after a
    // rebuild.
    return loading && loading == ref() && loading->mounted();
}

Paged<PostCard> PostListController::withoutLoadingMore(Paged<PostCard> state) const
{
    m_loadingFor.reset();
    return state;
}

Paged<PostCard> PostListController::appended(Paged<PostCard> state, const Paged<PostCard>& next) const
{
    m_loadingFor.reset();
    return state.merge(next);
}

} // namespace lirafon
