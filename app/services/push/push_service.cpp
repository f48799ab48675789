/*
 * Completes the launch link query at once and drops `taps` connections on disposal.
 */
#include "push_service.h"

namespace lirafon {

QCoro::Task<std::optional<QString>> PushService::takeLaunchLink()
{
    co_return std::nullopt;
}

void PushService::dispose()
{
    disconnect(this, &PushService::taps, nullptr, nullptr);
}

} // namespace lirafon
