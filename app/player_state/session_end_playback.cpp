#include "session_end_playback.h"

#include "providers/auth_controller.h"
#include "core/state/root_providers.h"
#include "services/audio/orvel_audio_handler.h"

#include <memory>

namespace lirafon {

const Provider<std::monostate> sessionEndPlaybackProvider([](RefHandle ref) {
    const std::weak_ptr<OrvelAudioHandler> handler = ref->watch(audioHandlerProvider);
    // A guest from the start (no stored session, or one the service refused at restore) has
    // nothing of a session playing.
    auto signedIn = std::make_shared<bool>(ref->read(authProvider).isAuthenticated());
    ref->listen(authProvider, [handler, signedIn](const AuthState& state) {
        const bool ended = *signedIn && state.status == AuthStatus::Guest;
        *signedIn = state.isAuthenticated();
        if (const auto playing = handler.lock(); ended && playing)
            playing->stopAndClear();
    });
    return std::monostate();
});

} // namespace lirafon
