#include "shuffle_play.h"

#include "play_actions.h"

#include "core/state/provider_container.h"
#include "core/state/root_providers.h"
#include "services/audio/orvel_audio_handler.h"

#include <QRandomGenerator>

namespace lirafon {

QCoro::Task<> shufflePlay(QPointer<ProviderContainer> container, QPointer<QObject> caller, QList<TrackLight> tracks)
{
    if (!container || !caller)
        co_return;
    QList<int> playable;
    for (int i = 0; i < tracks.size(); ++i) {
        if (tracks[i].hasSource)
            playable.append(i);
    }
    if (playable.isEmpty()) {
        co_await PlayActions::playAll(*container, std::move(tracks));
        co_return;
    }
    co_await container->read(audioHandlerProvider)->setShuffleMode(ShuffleMode::all);
    if (!container || !caller)
        co_return;
    // Seeded by the system on every call, so that the same list does not start the same way twice.
    QRandomGenerator random(QRandomGenerator::system()->generate());
    const int startAt = playable[random.bounded(int(playable.size()))];
    co_await PlayActions::playAll(*container, std::move(tracks), startAt);
}

} // namespace lirafon
