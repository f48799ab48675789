/*
 * Answers true at once, without awaiting anything or querying the system.
 */
#include "charging.h"

namespace lirafon {

QCoro::Task<std::optional<bool>> cvIsCharging()
{
    co_return true;
}

} // namespace lirafon
