#include "comments_controller.h"

namespace lirafon {

QCoro::Task<CommentsState> CommentsController::build(RefHandle ref, CommentsTarget target)
{
    m_target = target;
    const auto repository = ref->watch(catalogRepositoryProvider);
    const Paged<PostComment> first = co_await repository->comments(target.kind, target.id);
    co_return shownFirst(ref, CommentsState::firstPage(first));
}

QCoro::Task<Paged<PostComment>> CommentsController::fetchPage(RefHandle build, qint64 page)
{
    const CommentsTarget target = m_target;
    co_return co_await build->read(catalogRepositoryProvider)->comments(target.kind, target.id, page);
}

void CommentsController::markLoadingMore(const RefHandle&)
{
    show(state().value().copyWith(std::nullopt, true));
}

CommentsState CommentsController::withoutLoadingMore(CommentsState state) const
{
    return state.copyWith(std::nullopt, false);
}

CommentsState CommentsController::appended(CommentsState state, const Paged<PostComment>& next) const
{
    state.items += next.items;
    state.page = next.page;
    state.totalPages = next.totalPages;
    state.total = next.total;
    state.loadingMore = false;
    return state;
}

QCoro::Task<bool> CommentsController::addComment(QString content)
{
    const auto self = keepAlive();
    const RefHandle build = ref();
    const CommentsTarget target = m_target;
    const AddedComment added = co_await build->read(catalogRepositoryProvider)->addComment(target.kind, target.id, content);
    if (added.approved && build->mounted()) {
        const AsyncValue<CommentsState> current = state();
        if (const CommentsState* shown = current.valueOrNull()) {
            CommentsState next = *shown;
            next.items.prepend(added.comment);
            next.total += 1;
            show(next);
        }
    }
    co_return added.approved;
}

} // namespace lirafon
