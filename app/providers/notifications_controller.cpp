/*
 * Loads the notifications of the signed-in user and marks them read, one or all. The two void
 * methods called from QML start a coroutine and return at once; that coroutine shows the marked
 * list, then passes the request and the earlier state to sendOrRestore. refetch and sendOrRestore
 * take ref() before their first wait and check it with mounted() afterwards, so a result meant for
 * a replaced build is dropped.
 */
#include "notifications_controller.h"

#include "core/utils/uncaught_errors.h"

#include <algorithm>

namespace lirafon {

namespace {

using NotificationsValue = AsyncValue<NotificationsState>;

} // namespace

QCoro::Task<NotificationsState> NotificationsController::build(RefHandle ref)
{
    ref->watch(authProvider.select(&AuthState::userId));
    co_return co_await ref->watch(supportRepositoryProvider)->notifications();
}

QCoro::Task<> NotificationsController::refetch()
{
    const auto self = keepAlive();
    const NotificationsValue current = state();
    const RefHandle build = ref();
    if (!build->mounted())
        co_return;
    setState(current.reloading());
    const auto repository = build->read(supportRepositoryProvider);
    // Success and failure both land in `next`, so one mounted() check after the wait covers them.
    NotificationsValue next;
    try {
        next = NotificationsValue::data(co_await repository->notifications());
    } catch (...) {
        next = NotificationsValue::failure(std::current_exception());
    }
    if (build->mounted())
        setState(std::move(next));
}

void NotificationsController::markRead(double id)
{
    // QML numbers are doubles, so the id comes as one and is cut to an integer here.
    lirafon::detach(markOneRead(qint64(id)));
}

QCoro::Task<> NotificationsController::markOneRead(qint64 id)
{
    const auto self = keepAlive();
    const NotificationsValue current = state();
    const RefHandle build = ref();
    const NotificationsState* shown = current.valueOrNull();
    if (!shown || !build->mounted())
        co_return;
    const auto found = std::find_if(shown->items.cbegin(), shown->items.cend(),
                                    [id](const AppNotification& item) { return item.id == id; });
    if (found == shown->items.cend() || found->isRead)
        co_return;
    NotificationsState marked = *shown;
    marked.items[found - shown->items.cbegin()] = found->asRead();
    // The reported count may be lower than the unread rows shown: at 0 it stays 0 instead of
    // becoming -1.
    marked.unread = std::max<qint64>(0, shown->unread - 1);
    setState(NotificationsValue::data(std::move(marked)));
    // `shown` still points into `current`, the state before the change.
    co_await sendOrRestore(build->read(supportRepositoryProvider)->markRead(id), *shown);
}

void NotificationsController::markAllRead()
{
    lirafon::detach(markEveryRead());
}

QCoro::Task<> NotificationsController::markEveryRead()
{
    const auto self = keepAlive();
    const NotificationsValue current = state();
    const RefHandle build = ref();
    const NotificationsState* shown = current.valueOrNull();
    if (!shown || shown->unread == 0 || !build->mounted())
        co_return;
    NotificationsState marked;
    for (const AppNotification& item : shown->items)
        marked.items.append(item.asRead());
    setState(NotificationsValue::data(std::move(marked)));
    const auto repository = build->read(supportRepositoryProvider);
    // The repository is a parameter rather than a capture, so the coroutine's own frame keeps it
    // alive while the request runs.
    co_await sendOrRestore([](std::shared_ptr<SupportRepository> repository) -> QCoro::Task<> {
        co_await repository->markAllRead();
    }(repository), *shown);
}

QCoro::Task<> NotificationsController::sendOrRestore(QCoro::Task<> request, NotificationsState before)
{
    const auto self = keepAlive();
    const RefHandle build = ref();
    try {
        co_await std::move(request);
    } catch (...) {
        // Silent: the row and the count simply go back to how they were.
        if (build->mounted())
            setState(NotificationsValue::data(std::move(before)));
    }
}

} // namespace lirafon
