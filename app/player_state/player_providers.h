// The holders through which views follow playback: each shows one stream or value of the audio
// handler, or of a service around it. None is disposed when its last watcher goes.
#pragma once

#include "player_position.h"

#include "core/state/root_providers.h"
#include "core/state/state.h"
#include "core/theme/cover_colors.h"
#include "data/models/track.h"
#include "data/models/track_light.h"
#include "services/audio/media_session.h"
#include "services/audio/orvel_audio_handler.h"
#include "services/audio/playback_quality.h"
#include "services/audio/sleep_timer_state.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace lirafon {

class PlayerRepository;

namespace detail {

// Follows one latest-value stream of the handler: its current value first, then every later one.
template<class T>
void followSubject(const StreamRefHandle<T>& ref, std::shared_ptr<OrvelAudioHandler> handler,
                   BehaviorSubjectLike<T>& (*subjectOf)(OrvelAudioHandler&))
{
    BehaviorSubjectLike<T>& subject = subjectOf(*handler);
    ref->add(subject.value());
    QObject::connect(subject.signal(), &SubjectSignal::added, ref->context(),
                     [r = ref.get(), &subject, keep = std::move(handler)] { r->add(subject.value()); });
}

template<class T>
StreamProvider<T> handlerStream(BehaviorSubjectLike<T>& (*subjectOf)(OrvelAudioHandler&))
{
    return StreamProvider<T>([subjectOf](StreamRefHandle<T> ref) {
        followSubject(ref, ref->watch(audioHandlerProvider), subjectOf);
    });
}

} // namespace detail

extern const Provider<std::shared_ptr<PlayerRepository>> playerRepositoryProvider;

inline const auto playbackStateProvider = detail::handlerStream<PlaybackState>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<PlaybackState>& { return handler.playbackState(); });
// False while the state is loading or failed; watchers rebuild only when the flag changes.
extern const Provider<bool> isPlayingProvider;
inline const auto playerQueueProvider = detail::handlerStream<QList<MediaItem>>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<QList<MediaItem>>& { return handler.queue(); });
inline const auto nowPlayingProvider = detail::handlerStream<std::optional<Track>>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<std::optional<Track>>& { return handler.trackStream(); });
// cvTrackKey of the current track, with its deep link as the fallback; "" without a track.
extern const Provider<QString> playingKeyProvider;
inline const auto currentLyricProvider = detail::handlerStream<QString>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<QString>& { return handler.lyricStream(); });
// The tint of a cover, computed once per cover for the life of the container.
extern const Family<detail::FutureKind<std::optional<CvCoverColors>>, QString> coverColorsProvider;
// The tint of the current track's cover; none without one, while it is computed, or when that
// fails.
extern const Provider<std::optional<CvCoverColors>> nowPlayingColorsProvider;
extern const StreamProvider<PlayerPosition> playerPositionProvider;
// Follows the signed-in user: signing in, out or as another user fetches again.
extern const FutureProvider<QList<TrackLight>> playHistoryProvider;
inline const auto sleepTimerProvider = detail::handlerStream<SleepTimerState>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<SleepTimerState>& { return handler.sleepTimerStream(); });
// What is left of a timed sleep, every second, down to zero; none without a timed sleep.
extern const StreamProvider<std::optional<std::chrono::milliseconds>> sleepRemainingProvider;
// The user's volume, 0 to 1, as the handler has it: the volume control and the M key change the
// same level.
inline const auto userVolumeProvider = detail::handlerStream<double>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<double>& { return handler.volumeStream(); });
inline const auto activeQualityProvider = detail::handlerStream<std::optional<PlaybackQuality>>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<std::optional<PlaybackQuality>>& {
        return handler.activeQualityStream();
    });
inline const auto playbackErrorProvider = detail::handlerStream<std::optional<QString>>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<std::optional<QString>>& { return handler.errorStream(); });
inline const auto playbackGateProvider = detail::handlerStream<std::optional<PlaybackGateException>>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<std::optional<PlaybackGateException>>& {
        return handler.gateStream();
    });
inline const auto playbackPreparingProvider = detail::handlerStream<bool>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<bool>& { return handler.preparingStream(); });
inline const auto playbackFailureProvider = detail::handlerStream<int>(
    [](OrvelAudioHandler& handler) -> BehaviorSubjectLike<int>& { return handler.failureCountStream(); });

} // namespace lirafon
