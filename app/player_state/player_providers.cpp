/*
 * Derives what views show about playback from the audio handler's streams and the services around
 * it. The small helpers at the top reduce an async value to one field, with a plain default while
 * there is no value; passed to select, they limit rebuilds to changes of that field. The cover
 * colours are chained: the current track gives a cover, and the cover picks a member of the colour
 * family. Position and remaining sleep time are pushed into their streams by signals and by a
 * clock timer.
 */
#include "player_providers.h"

#include "core/network/api_client_provider.h"
#include "providers/auth_controller.h"
#include "core/theme/cover_palette.h"
#include "core/state/clock_provider.h"
#include "data/repositories/player_repository.h"

namespace lirafon {

namespace {

bool playingOf(const AsyncValue<PlaybackState>& state)
{
    return state.hasValue() && state.value().playing;
}

std::optional<Track> trackOf(const AsyncValue<std::optional<Track>>& state)
{
    return state.hasValue() ? state.value() : std::nullopt;
}

QString coverOf(const AsyncValue<std::optional<Track>>& state)
{
    const std::optional<Track> track = trackOf(state);
    return track ? track->cover : QString();
}

// Follows the player's position and duration once the handler has made its player, which it does
// only when something is first played, so that watching the position does not open libmpv.
void followPosition(const StreamRefHandle<PlayerPosition>& ref, const std::shared_ptr<OrvelAudioHandler>& handler)
{
    // Shared, because attach is copied into the connection below; the direct call and the
    // connected copy must see the same flag, or the player's signals would be connected twice.
    auto attached = std::make_shared<bool>(false);
    auto emitFrom = [r = ref.get()](const AudioPlayer& player) {
        r->add(PlayerPosition{player.position(), player.duration()});
    };
    QObject* context = ref->context();
    auto attach = [context, handler, attached, emitFrom] {
        AudioPlayer* player = handler->existingPlayer();
        if (*attached || !player)
            return;
        *attached = true;
        QObject::connect(player, &AudioPlayer::positionChanged, context, [player, emitFrom] { emitFrom(*player); });
        QObject::connect(player, &AudioPlayer::durationChanged, context, [player, emitFrom] { emitFrom(*player); });
        emitFrom(*player);
    };
    // Watchers get a zero position with unknown duration at once, before any player exists.
    ref->add(PlayerPosition{});
    attach();
    // Each playback state is a cue to look for the player again. Once attached, further calls
    // return at the flag.
    QObject::connect(handler->playbackState().signal(), &SubjectSignal::added, context, attach);
}

} // namespace

const Provider<std::shared_ptr<PlayerRepository>> playerRepositoryProvider([](RefHandle ref) {
    return std::make_shared<PlayerRepository>(ref->watch(apiClientProvider));
});

const Provider<bool> isPlayingProvider([](RefHandle ref) { return ref->watch(playbackStateProvider.select(&playingOf)); });

const Provider<QString> playingKeyProvider([](RefHandle ref) {
    const std::optional<Track> track = trackOf(ref->watch(nowPlayingProvider));
    return track ? cvTrackKey(track->postId, track->trackIndex, track->deeplink) : QString();
});

const Family<detail::FutureKind<std::optional<CvCoverColors>>, QString> coverColorsProvider =
    FutureProvider<std::optional<CvCoverColors>>::family<QString>(
        [](RefHandle, QString cover) -> QCoro::Task<std::optional<CvCoverColors>> {
            co_return co_await CoverPalette::instance().of(std::move(cover));
        });

const Provider<std::optional<CvCoverColors>> nowPlayingColorsProvider([](RefHandle ref) -> std::optional<CvCoverColors> {
    // Selecting the cover means that a new track with the same cover does not rebuild this
    // provider.
    const QString cover = ref->watch(nowPlayingProvider.select(&coverOf));
    if (cover.isEmpty())
        return std::nullopt;
    const AsyncValue<std::optional<CvCoverColors>> colours = ref->watch(coverColorsProvider(cover));
    return colours.hasValue() ? colours.value() : std::nullopt;
});

const StreamProvider<PlayerPosition> playerPositionProvider([](StreamRefHandle<PlayerPosition> ref) {
    followPosition(ref, ref->watch(audioHandlerProvider));
});

const FutureProvider<QList<TrackLight>> playHistoryProvider([](RefHandle ref) -> QCoro::Task<QList<TrackLight>> {
    // The value is unused; watching it makes a change of user run this function again.
    ref->watch(authProvider.select(&AuthState::userId));
    // The shared pointer stays in the coroutine frame, so the repository lives until history() has
    // finished.
    const auto repository = ref->read(playerRepositoryProvider);
    co_return co_await repository->history();
});

const StreamProvider<std::optional<std::chrono::milliseconds>> sleepRemainingProvider(
    [](StreamRefHandle<std::optional<std::chrono::milliseconds>> ref) {
        const AsyncValue<SleepTimerState> followed = ref->watch(sleepTimerProvider);
        const SleepTimerState state = followed.hasValue() ? followed.value() : SleepTimerState::off();
        // No end time means there is nothing to count down, so no clock timer is started.
        if (!state.endsAt) {
            ref->add(std::nullopt);
            return;
        }
        const std::shared_ptr<Clock> clock = ref->read(clockProvider);
        auto tell = [r = ref.get(), clock, state] { r->add(state.remaining(clock->now())); };
        // Tells the remaining time at once; the repeating timer first fires a second later.
        tell();
        std::shared_ptr<ClockTimer> countdown = clock->schedule(std::chrono::seconds(1), true, tell);
        // The callback owns the timer until disposal and then releases it. A new sleep timer state
        // runs this function again with a new countdown.
        ref->onDispose([countdown]() mutable { countdown.reset(); });
    });

} // namespace lirafon
