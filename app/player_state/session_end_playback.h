// Music stops with the session: when a signed-in listener signs out or the service ends the
// session, playback stops and the queue empties, so that nothing plays on, or is resolved, as a
// guest. The remembered last track and resume point go too: they are that listener's, and the next
// account to sign in on this computer must not find them. The root view keeps it alive.
#pragma once

#include "core/state/state.h"

#include <variant>

namespace lirafon {

extern const Provider<std::monostate> sessionEndPlaybackProvider;

} // namespace lirafon
