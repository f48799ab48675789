// The push hooks' holders, each made at its first read and kept for the run: the push service,
// the notification poller, and the life cycle that starts the poller when a user signs in (with
// the "notifications" feature on) and stops it when the user signs out, then forgets the last
// notification shown. The root view keeps the life cycle followed from start to end.
#pragma once

#include "notification_poller.h"
#include "push_service.h"

#include "core/state/state.h"

#include <memory>
#include <variant>

namespace lirafon {

extern const Provider<std::shared_ptr<PushService>> pushServiceProvider;
extern const Provider<std::shared_ptr<NotificationPoller>> notificationPollerProvider;
extern const Provider<std::monostate> pushLifecycleProvider;

} // namespace lirafon
