// The signed-in user's in-app notifications with the unread count the service reports. Marking
// read is optimistic: the list and the count change at once, and a request that fails puts back
// exactly the state taken before the change (whatever happened in between), silently. A mark, a
// refresh and a rebuild may overlap; whichever sets the state last wins.
#pragma once

#include "support_providers.h"

#include "data/models/app_notification.h"

#include "core/state/state.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

namespace lirafon {

class NotificationsController : public AsyncNotifier<NotificationsState> {
    Q_OBJECT

public:
    // Fetches anew when the signed-in user changes.
    QCoro::Task<NotificationsState> build(RefHandle ref);

    // Fetches again while the list stays shown; a failure replaces the list (and so the count)
    // by the error. Completes once the new state is set.
    Q_INVOKABLE QCoro::QmlTask refresh() { return refetch(); }
    QCoro::Task<> refetch();
    // Nothing for a read notification, an id not listed or while there is no list.
    Q_INVOKABLE void markRead(double id);
    QCoro::Task<> markOneRead(qint64 id);
    // Nothing while the reported unread count is 0, even with items still shown unread.
    Q_INVOKABLE void markAllRead();
    QCoro::Task<> markEveryRead();

private:
    // Sends the mark and puts `before` back when it fails, unless the holder was rebuilt since.
    QCoro::Task<> sendOrRestore(QCoro::Task<> request, NotificationsState before);
};

inline const NotifierProvider<NotificationsController> notificationsProvider;

// The reported unread count of the list as it stands; 0 while it loads for the first time and
// while it has failed. Following it makes the list load.
inline const auto unreadNotificationsProvider = Provider<qint64>([](RefHandle ref) {
    return ref->watch(notificationsProvider.select([](const AsyncValue<NotificationsState>& state) -> qint64 {
        const NotificationsState* shown = state.valueOrNull();
        return shown && !state.hasError() ? shown->unread : 0;
    }));
});

} // namespace lirafon
