/*
 * Loads the comments of the target page by page and puts approved new ones on top. build must
 * store the target first, because fetchPage and addComment take it from there. Only build watches
 * the repository; the other two read it, so they add nothing that could start the list over.
 */
#include "comments_controller.h"

namespace lirafon {

QCoro::Task<PagedState<PostComment>> CommentsController::build(RefHandle ref, CommentsTarget target)
{
    m_target = target;
    const auto repository = ref->watch(catalogRepositoryProvider);
    const Paged<PostComment> first = co_await repository->comments(target.kind, target.id);
    co_return shownFirst(ref, PagedState<PostComment>::firstPage(first));
}

QCoro::Task<Paged<PostComment>> CommentsController::fetchPage(RefHandle build, qint64 page)
{
    const CommentsTarget target = m_target;
    co_return co_await build->read(catalogRepositoryProvider)->comments(target.kind, target.id, page);
}

QCoro::Task<bool> CommentsController::addComment(QString content)
{
    const auto self = keepAlive();
    const RefHandle build = ref();
    const CommentsTarget target = m_target;
    const AddedComment added = co_await build->read(catalogRepositoryProvider)->addComment(target.kind, target.id, content);
    if (added.approved && build->mounted()) {
        // Read after the wait, so a page appended meanwhile is kept.
        const AsyncValue<PagedState<PostComment>> current = state();
        if (const PagedState<PostComment>* shown = current.valueOrNull()) {
            PagedState<PostComment> next = *shown;
            next.items.prepend(added.comment);
            next.total += 1;
            show(next);
        }
    }
    co_return added.approved;
}

} // namespace lirafon
