#include "session_end_playback.h"

#include "providers/auth_controller.h"
#include "core/state/root_providers.h"
#include "core/storage/preference_store.h"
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
        const auto playing = handler.lock();
        if (!ended || !playing)
            return;
        // Stopped first: stopping remembers where it was.
        playing->stopAndClear();
        if (!playing->memory)
            return;
        try {
            playing->memory->forget();
        } catch (const PreferenceWriteError&) {
            // A store that refuses writes keeps them; nothing better can be done here.
        }
    });
    return std::monostate();
});

} // namespace lirafon
