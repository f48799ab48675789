// The clock that holders, screens and services read: the system's in the program, one a test moves
// by hand when overridden.
#pragma once

#include "core/state/state.h"
#include "core/utils/clock.h"

#include <memory>

namespace lirafon {

inline const auto clockProvider = Provider<std::shared_ptr<Clock>>([](RefHandle) { return Clock::system(); });

} // namespace lirafon
