#include "service_holders.h"

#include "services/analytics/crash_reports_provider.h"
#include "core/state/holder_registry.h"

namespace lirafon {

void registerServiceHolders()
{
    LIRAFON_REGISTER_HOLDER(crashReportsProvider);
}

} // namespace lirafon
