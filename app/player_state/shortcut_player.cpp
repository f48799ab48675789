/*
 * Adapts the audio handler to the ShortcutPlayer interface: calls are passed straight on, and
 * positions are converted between std::chrono milliseconds and plain integers. Nothing is cached,
 * so each query asks the handler anew.
 */
#include "shortcut_player.h"

#include "core/state/root_providers.h"
#include "services/audio/orvel_audio_handler.h"

namespace lirafon {

namespace {

// Holds a share of the handler, which therefore lives at least as long as this adapter. The
// pointer is used unchecked and must not be null.
class HandlerShortcutPlayer final : public ShortcutPlayer {
public:
    explicit HandlerShortcutPlayer(std::shared_ptr<OrvelAudioHandler> handler)
        : m_handler(std::move(handler))
    {
    }

    std::optional<bool> playing() const override { return m_handler->playbackState().value().playing; }
    std::optional<Position> position() const override
    {
        Position position{m_handler->currentPosition().count(), std::nullopt};
        // The duration stays empty while the handler has no player or the player knows no
        // duration; the position is given regardless.
        if (const AudioPlayer* player = m_handler->existingPlayer(); player && player->duration())
            position.durationMs = player->duration()->count();
        return position;
    }
    void play() override { m_handler->play(); }
    void pause() override { m_handler->pause(); }
    void seek(qint64 positionMs) override { m_handler->seek(std::chrono::milliseconds(positionMs)); }
    double volume() const override { return m_handler->userVolume(); }
    void setVolume(double volume) override { m_handler->setVolume(volume); }

private:
    std::shared_ptr<OrvelAudioHandler> m_handler;
};

} // namespace

const Provider<std::shared_ptr<ShortcutPlayer>> shortcutPlayerProvider([](RefHandle ref) -> std::shared_ptr<ShortcutPlayer> {
    return std::make_shared<HandlerShortcutPlayer>(ref->watch(audioHandlerProvider));
});

} // namespace lirafon
