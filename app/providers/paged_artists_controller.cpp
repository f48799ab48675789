/*
 * Fetches the artists page by page with the size and order fixed at construction, which build and
 * fetchPage both pass on so that a later page continues the same list as page 1.
 */
#include "paged_artists_controller.h"

namespace lirafon {

PagedArtistsController::PagedArtistsController(qint64 pageSize, std::optional<QString> orderby)
    : m_pageSize(pageSize)
    , m_orderby(std::move(orderby))
{
}

QCoro::Task<PagedState<Artist>> PagedArtistsController::build(RefHandle ref)
{
    const auto repository = ref->watch(catalogRepositoryProvider);
    const Paged<Artist> first = co_await repository->artists(1, m_pageSize, m_orderby);
    co_return shownFirst(ref, PagedState<Artist>::firstPage(first));
}

QCoro::Task<Paged<Artist>> PagedArtistsController::fetchPage(RefHandle build, qint64 page)
{
    co_return co_await build->read(catalogRepositoryProvider)->artists(page, m_pageSize, m_orderby);
}

} // namespace lirafon
