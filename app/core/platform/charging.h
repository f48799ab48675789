// Whether the computer is charging, for the downloads that wait for it.
#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace lirafon {

// Answers whether the computer is charging; none when it cannot tell.
using ChargingProbe = std::function<QCoro::Task<std::optional<bool>>()>;

// The desktop's probe: a desktop computer counts as charging, so it always answers true.
QCoro::Task<std::optional<bool>> cvIsCharging();

} // namespace lirafon
