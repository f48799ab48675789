// Construction, the published playback state, transport, volume, fades and interruptions.
#include "orvel_audio_handler.h"

#include "audio_texts.h"
#include "mpv_audio_player.h"
#include "volume.h"

#include "core/utils/log.h"
#include "core/utils/uncaught_errors.h"
#include "data/repositories/player_repository.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace lirafon {

namespace {

constexpr std::chrono::seconds kPositionSaveInterval{5};

std::mt19937 shuffleRandom(std::optional<quint32> seed)
{
    return std::mt19937(seed ? *seed : std::random_device()());
}

ProcessingState processingOf(AudioPlayer::Processing processing)
{
    switch (processing) {
    case AudioPlayer::Processing::idle: return ProcessingState::idle;
    case AudioPlayer::Processing::loading: return ProcessingState::loading;
    case AudioPlayer::Processing::buffering: return ProcessingState::buffering;
    case AudioPlayer::Processing::ready: return ProcessingState::ready;
    case AudioPlayer::Processing::completed: return ProcessingState::completed;
    }
    return ProcessingState::idle;
}

} // namespace

OrvelAudioHandler::OrvelAudioHandler(OfflineLookup offlineLookup, std::shared_ptr<PlayerRepository> repository,
                                     AudioHandlerOptions options)
    : m_offlineLookup(std::move(offlineLookup))
    , m_repository(std::move(repository))
    , m_options(std::move(options))
    , m_random(shuffleRandom(m_options.shuffleSeed))
{
    if (!m_options.playerFactory)
        m_options.playerFactory = [] { return MpvAudioPlayer::create(); };
    connect(m_options.interruptions.get(), &InterruptionSource::interrupted, this, &OrvelAudioHandler::onInterruption);
    m_positionSaver = m_options.clock->schedule(kPositionSaveInterval, true, [this] {
        if (m_player && m_player->playing())
            rememberPosition();
    });
}

OrvelAudioHandler::~OrvelAudioHandler() = default;

AudioPlayer& OrvelAudioHandler::player()
{
    if (!m_player) {
        m_player = m_options.playerFactory();
        m_player->setSpeed(m_speed);
        m_player->setVolume(effectiveVolume());
        connectPlayer(*m_player);
    }
    return *m_player;
}

void OrvelAudioHandler::connectPlayer(AudioPlayer& player)
{
    connect(&player, &AudioPlayer::playbackEvent, this, &OrvelAudioHandler::broadcastState);
    connect(&player, &AudioPlayer::stateChanged, this, [this] {
        trackListeningTime(m_player->playing());
        // A pause while completed is a change of state too; the track completed only once.
        const AudioPlayer::Processing previous = std::exchange(m_processing, m_player->processing());
        if (m_processing == AudioPlayer::Processing::completed && previous != m_processing)
            detach(onTrackCompleted());
    });
    connect(&player, &AudioPlayer::advanced, this, [this] { detach(onGaplessAdvance()); });
    connect(&player, &AudioPlayer::durationChanged, this, &OrvelAudioHandler::onDurationChanged);
    connect(&player, &AudioPlayer::positionChanged, this, &OrvelAudioHandler::applyFade);
    connect(&player, &AudioPlayer::seeked, this, &MediaSessionHandler::positionJumped);
}

void OrvelAudioHandler::broadcastState()
{
    const bool playing = m_player && m_player->playing();
    const bool favourite = m_currentTrack && m_currentTrack->isFav;
    PlaybackState state = playbackState().value();
    state.controls = {
        {QStringLiteral("drawable/audio_service_skip_previous"), QStringLiteral("Previous"), QStringLiteral("skipToPrevious")},
        playing ? MediaControl{QStringLiteral("drawable/audio_service_pause"), QStringLiteral("Pause"), QStringLiteral("pause")}
                : MediaControl{QStringLiteral("drawable/audio_service_play_arrow"), QStringLiteral("Play"), QStringLiteral("play")},
        {QStringLiteral("drawable/audio_service_skip_next"), QStringLiteral("Next"), QStringLiteral("skipToNext")},
        {favourite ? QStringLiteral("drawable/cv_favorite_on") : QStringLiteral("drawable/cv_favorite"),
         QString::fromUtf8(audio_texts::kFavoriteLabel), QStringLiteral("cv_toggle_favorite")},
        {QStringLiteral("drawable/cv_close"), QString::fromUtf8(audio_texts::kCloseLabel), QStringLiteral("cv_stop_close")},
    };
    state.systemActions = {MediaAction::seek, MediaAction::seekForward, MediaAction::seekBackward};
    state.compactActionIndices = {0, 1, 2};
    state.processingState = m_player ? processingOf(m_player->processing()) : ProcessingState::idle;
    state.playing = playing;
    state.position = currentPosition();
    state.bufferedPosition = m_player ? m_player->bufferedPosition() : std::chrono::milliseconds(0);
    state.speed = m_speed;
    state.queueIndex = m_queue.index() >= 0 ? std::optional(m_queue.index()) : std::nullopt;
    playbackState().add(std::move(state));
}

void OrvelAudioHandler::publishQueue()
{
    QList<MediaItem> items;
    for (const QueueEntry& entry : m_queue.entries())
        items.append(entry.toMediaItem());
    queue().add(std::move(items));
}

void OrvelAudioHandler::publishPlaybackMode(RepeatMode repeat, ShuffleMode shuffle)
{
    PlaybackState state = playbackState().value();
    state.repeatMode = repeat;
    state.shuffleMode = shuffle;
    playbackState().add(std::move(state));
}

void OrvelAudioHandler::onDurationChanged()
{
    m_durationHeard = true;
    const std::optional<std::chrono::milliseconds> duration = m_player->duration();
    const std::optional<MediaItem>& item = mediaItem().value();
    // Only the length of the source that plays the item shown: while another source loads, the
    // player's length is that one's, and the item still the one before.
    if (!duration || !item || item->duration == duration || m_prepared.isEmpty()
        || m_prepared.first().entry.id() != item->id)
        return;
    MediaItem longer = *item;
    longer.duration = duration;
    mediaItem().add(std::move(longer));
}

QCoro::Task<> OrvelAudioHandler::play()
{
    const QPointer<OrvelAudioHandler> self(this);
    if (co_await playRestored() || !self)
        co_return;
    if (!m_queue.hasCurrent())
        co_return;
    // After a failed load or the end of the queue the player holds nothing: the current entry is
    // loaded again. A load under way starts playing by itself.
    if (m_prepared.isEmpty()) {
        if (!m_preparing.value())
            co_await loadCurrent();
        co_return;
    }
    safePlay();
}

void OrvelAudioHandler::stopAndClear()
{
    // Whatever is under way, a load, a prefetch or a refill, finds its queue gone.
    ++m_loadRequest;
    if (m_preparing.value())
        m_preparing.add(false);
    stopPlayer();
    m_queue.replace({}, -1);
    rebuildShuffleOrder();
    m_currentTrack.reset();
    m_currentLyric.clear();
    m_currentEntryId.clear();
    m_restoredEntry.reset();
    m_listenedMs = 0;
    m_listeningSince.reset();
    m_reported = true;
    m_track.add(std::nullopt);
    m_lyric.add(QString());
    mediaItem().add(std::nullopt);
    publishQueue();
    broadcastState();
}

void OrvelAudioHandler::safePlay()
{
    try {
        player().play();
    } catch (const std::exception& failure) {
        debugLog("[audio] ", QString::fromUtf8(audio_texts::debug::kPlayFailed) + QString::fromUtf8(failure.what()));
    }
}

QCoro::Task<> OrvelAudioHandler::pause()
{
    if (m_player)
        m_player->pause();
    reportPlay();
    co_return;
}

QCoro::Task<> OrvelAudioHandler::seek(std::chrono::milliseconds position)
{
    if (m_player)
        m_player->seek(position);
    co_return;
}

QCoro::Task<> OrvelAudioHandler::setSpeed(double speed)
{
    m_speed = speed;
    if (m_player)
        m_player->setSpeed(speed);
    co_return;
}

std::chrono::milliseconds OrvelAudioHandler::currentPosition() const
{
    return m_player ? m_player->position() : std::chrono::milliseconds(0);
}

double OrvelAudioHandler::effectiveVolume() const
{
    return lirafon::effectiveVolume(m_userVolume.value(), m_fadeFactor, m_duckFactor);
}

void OrvelAudioHandler::applyVolume()
{
    if (m_player)
        m_player->setVolume(effectiveVolume());
}

void OrvelAudioHandler::setVolume(double volume)
{
    const double level = std::clamp(volume, 0.0, 1.0);
    if (level != m_userVolume.value())
        m_userVolume.add(level);
    applyVolume();
}

void OrvelAudioHandler::setCrossfade(int seconds)
{
    m_crossfadeSeconds = std::clamp(seconds, 0, 12);
    if (m_crossfadeSeconds > 0)
        return applyFade();
    m_fadeFactor = 1.0;
    applyVolume();
}

void OrvelAudioHandler::applyFade()
{
    if (m_crossfadeSeconds == 0 || !m_player)
        return;
    const std::optional<std::chrono::milliseconds> duration = m_player->duration();
    if (!duration || duration->count() <= 0)
        return;
    m_fadeFactor = fadeFactor(m_crossfadeSeconds, m_player->position(), duration);
    if (std::abs(effectiveVolume() - m_player->volume()) > kVolumeTolerance)
        m_player->setVolume(effectiveVolume());
}

void OrvelAudioHandler::setBassGain(double decibels)
{
    // Kept for a platform with effects; this one has none to apply it to.
    m_bassGain = std::clamp(decibels, 0.0, 10.0);
}

void OrvelAudioHandler::setNormalizeVolume(bool on)
{
    m_normalize = on;
}

void OrvelAudioHandler::onInterruption(Interruption interruption)
{
    if (interruption.kind == Interruption::Kind::duck) {
        // Ducking lasts as long as the interruption that asked for it.
        if (!interruption.begins) {
            m_duckFactor = 1.0;
            applyVolume();
            return;
        }
        if (duckOnInterruption) {
            m_duckFactor = kDuckFactor;
            applyVolume();
            return;
        }
    }
    if (interruption.begins)
        interruptPause();
}

void OrvelAudioHandler::interruptPause()
{
    // An interruption is no listener's pause, so it files no play report.
    if (m_player && m_player->playing())
        m_player->pause();
}

} // namespace lirafon
