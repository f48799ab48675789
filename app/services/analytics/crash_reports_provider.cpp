/*
 * Hands the user's switch to the analytics service.
 */
#include "crash_reports_provider.h"

#include "analytics_service.h"

namespace lirafon {

QCoro::Task<> CrashReportsController::apply(bool value)
{
    ref()->read(analyticsProvider)->setEnabled(value);
    // Without this, the body is no coroutine.
    co_return;
}

} // namespace lirafon
