// Construction, the published playback state, transport, volume, fades, interruptions and the
// sleep timer.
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

// A given seed yields the same sequence of shuffles on every run; without one, the generator is
// seeded from the system's random device.
std::mt19937 shuffleRandom(std::optional<quint32> seed)
{
    return std::mt19937(seed ? *seed : std::random_device()());
}

} // namespace

// The members are built in the order the header declares them, and later ones read earlier ones:
// the resolver and the reports take m_repository and m_options because the parameters have been
// moved from by then. No player exists yet, so the reports get a function that looks at m_player
// each time it is called rather than a pointer taken now.
OrvelAudioHandler::OrvelAudioHandler(OfflineLookup offlineLookup, std::shared_ptr<PlayerRepository> repository,
                                     AudioHandlerOptions options)
    : m_repository(std::move(repository))
    , m_options(std::move(options))
    , m_resolver(std::move(offlineLookup), m_repository, *this)
    , m_reports(m_options.clock, m_repository, *this, [this] { return PlayerReading::of(m_player.get()); })
    , m_sleepTimer(m_options.clock)
    , m_mediaSession(*this)
    , m_random(shuffleRandom(m_options.shuffleSeed))
{
    if (!m_options.playerFactory)
        m_options.playerFactory = [] { return MpvAudioPlayer::create(); };
    connect(m_options.interruptions.get(), &InterruptionSource::interrupted, this, &OrvelAudioHandler::onInterruption);
    connect(&m_sleepTimer, &SleepTimer::expired, this, [this] { detach(pause()); });
}

OrvelAudioHandler::~OrvelAudioHandler() = default;

// Speed and volume are set before the signals are connected, so the player's first settings
// broadcast no state. When the factory throws, m_player stays null and the next call tries again.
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
    // The mpv player emits playbackEvent before stateChanged, so the completed state has been
    // broadcast by the time the handler moves on from it.
    connect(&player, &AudioPlayer::stateChanged, this, [this] {
        m_reports.playingChanged(m_player->playing());
        // A pause while completed is a change of state too; the track completed only once.
        const AudioPlayer::Processing previous = std::exchange(m_processing, m_player->processing());
        // Pausing a player that has already completed gives completed after completed, which
        // starts nothing; ready followed by completed does.
        if (m_processing == AudioPlayer::Processing::completed && previous != m_processing)
            detach(onTrackCompleted());
    });
    connect(&player, &AudioPlayer::advanced, this, [this] { detach(onGaplessAdvance()); });
    connect(&player, &AudioPlayer::durationChanged, this, &OrvelAudioHandler::onDurationChanged);
    // The fade has no timer of its own: it moves with the position the player tells, and so stands
    // still while no position arrives.
    connect(&player, &AudioPlayer::positionChanged, this, &OrvelAudioHandler::applyFade);
    connect(&player, &AudioPlayer::seeked, this, &MediaSessionHandler::positionJumped);
}

void OrvelAudioHandler::broadcastState()
{
    m_mediaSession.publishState(PlayerReading::of(m_player.get()), m_speed, m_currentTrack && m_currentTrack->isFav, m_queue.index());
}

void OrvelAudioHandler::publishQueue()
{
    m_mediaSession.publishQueue(m_queue.entries());
}

void OrvelAudioHandler::onDurationChanged()
{
    m_durationHeard = true;
    // The length belongs to the first prepared entry, the one that plays; with nothing prepared
    // there is no item to give it to.
    if (!m_prepared.isEmpty())
        m_mediaSession.updateLength(m_player->duration(), m_prepared.first().entry.id());
}

QCoro::Task<> OrvelAudioHandler::play()
{
    const QPointer<OrvelAudioHandler> self(this);
    // The handler may be destroyed during the wait, so self is tested before any member is read
    // again.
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
    // False is added only when a load was showing, so that listeners hear no needless repeat.
    if (m_preparing.value())
        m_preparing.add(false);
    stopPlayer();
    m_queue.replace({}, -1);
    rebuildShuffleOrder();
    m_currentTrack.reset();
    m_currentLyric.clear();
    m_currentEntryId.clear();
    m_restoredEntry.reset();
    m_reports.trackCleared();
    m_track.add(std::nullopt);
    m_lyric.add(QString());
    m_mediaSession.clearItem();
    publishQueue();
    broadcastState();
}

// Making the player on first use can throw as well as playing on it, so both happen inside the
// try; a failure is logged and goes no further.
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
    // The player is paused before the report, which therefore reads it as paused. Without a player
    // none is made just to be paused.
    if (m_player)
        m_player->pause();
    m_reports.report();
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
    // Stored before the player is told, because its playbackEvent leads straight to
    // broadcastState, which publishes m_speed. With no player yet, player() applies the value
    // later.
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
    // The qualified name is needed: the member function hides the free one of the same name.
    return lirafon::effectiveVolume(m_userVolume.value(), m_fadeFactor, m_duckFactor);
}

void OrvelAudioHandler::applyVolume()
{
    if (m_player)
        m_player->setVolume(effectiveVolume());
}

void OrvelAudioHandler::setVolume(double volume)
{
    // A level of 1.4 becomes 1.0; if it was 1.0 already, the stream gets no new value, but the
    // player is still set.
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
    // With the crossfade off applyFade returns at once, so a factor left from the middle of a
    // fade, say 0.4, would keep the music quiet if it were not reset here.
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
    // Position changes come several times a second; the player is set only when the level has
    // moved by more than the tolerance.
    if (std::abs(effectiveVolume() - m_player->volume()) > kVolumeTolerance)
        m_player->setVolume(effectiveVolume());
}

void OrvelAudioHandler::setSleepTimer(std::optional<std::chrono::milliseconds> duration, bool atTrackEnd)
{
    m_sleepTimer.set(duration, atTrackEnd);
    // The track then ends by completing rather than by stepping on to a next source.
    if (atTrackEnd)
        detach(dropPrefetch());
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

// The end of a duck restores the level even if duckOnInterruption was switched off meanwhile. With
// ducking off, the start of a duck falls through and pauses instead. The end of any other
// interruption does nothing, so playback stays paused until asked for.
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
