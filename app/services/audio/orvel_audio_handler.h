// The one audio handler of the client. It keeps its own play queue and the transport, keeps the
// next track loaded in the player for a gapless step, fades and ducks. Its parts do the rest: the
// track resolver turns each entry into a source just before it plays (a downloaded copy first,
// the stream by quality and network), the play reports tell the service what was listened to and
// remember where playback left off, the sleep timer pauses it, and the media-session publisher
// builds what the system's media controls show. It tells its state on latest-value streams and
// reports every failure there instead of raising it.
//
// Everything runs on the thread that made it. Its operations interleave at every wait; the latest
// request to play wins, and whatever an older one finds when it resumes is checked again first.
#pragma once

#include "audio_handler_settings.h"
#include "audio_player.h"
#include "behavior_subject.h"
#include "interruption_source.h"
#include "media_session.h"
#include "media_session_publisher.h"
#include "play_queue.h"
#include "play_reports.h"
#include "platform_equalizer.h"
#include "playback_quality.h"
#include "queue_entry.h"
#include "sleep_timer.h"
#include "sleep_timer_state.h"
#include "source_choice.h"
#include "track_resolver.h"

#include "core/platform/connectivity.h"
#include "core/storage/offline_track.h"
#include "core/utils/clock.h"
#include "data/models/gate.h"
#include "data/models/track.h"
#include "data/models/track_light.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace lirafon {

class PlayerRepository;

// A track the service refused to play, with the reason it gave.
struct PlaybackGateException {
    Gate gate;

    friend bool operator==(const PlaybackGateException&, const PlaybackGateException&) = default;
};

// Answers a music file's path with the path of a picture of its cover, or "" when it has none.
using CoverLookup = std::function<QCoro::Task<QString>(QString path)>;

// What the handler works with besides the service; the defaults are the program's own.
struct AudioHandlerOptions {
    // Makes the player the first time something is played.
    std::function<std::unique_ptr<AudioPlayer>()> playerFactory;
    std::shared_ptr<Clock> clock = Clock::system();
    std::shared_ptr<InterruptionSource> interruptions = std::make_shared<InterruptionSource>();
    // The seed of the shuffle; none for a random one.
    std::optional<quint32> shuffleSeed;
};

// The settings that start-up and the preferences give it (trackHistory, memory and the like) are
// its own public fields, which its parts read.
class OrvelAudioHandler : public MediaSessionHandler, public AudioHandlerSettings {
    Q_OBJECT

public:
    // refused: failed because the service refused the entry (a gate).
    enum class LoadResult { ok, failed, refused, skipped };

    OrvelAudioHandler(OfflineLookup offlineLookup, std::shared_ptr<PlayerRepository> repository,
                      AudioHandlerOptions options = {});
    ~OrvelAudioHandler() override;

    // The published state, each the latest value and a signal on every value added.
    BehaviorSubjectLike<std::optional<Track>>& trackStream() { return m_track; }
    BehaviorSubjectLike<QString>& lyricStream() { return m_lyric; }
    BehaviorSubjectLike<std::optional<PlaybackGateException>>& gateStream() { return m_gate; }
    BehaviorSubjectLike<std::optional<QString>>& errorStream() { return m_error; }
    BehaviorSubjectLike<SleepTimerState>& sleepTimerStream() { return m_sleepTimer.state(); }
    BehaviorSubjectLike<bool>& preparingStream() { return m_preparing; }
    BehaviorSubjectLike<int>& failureCountStream() { return m_failureCount; }
    BehaviorSubjectLike<std::optional<PlaybackQuality>>& activeQualityStream() { return m_activeQuality; }
    // The user's level, 0 to 1, whoever set it.
    BehaviorSubjectLike<double>& volumeStream() { return m_userVolume; }

    // The platform's equalizer and loudness enhancer; unset where the audio back-end has none.
    std::shared_ptr<PlatformEqualizer> platformEqualizer;
    bool hasPlatformEffects() const { return platformEqualizer != nullptr; }

    // The player, made on first use.
    AudioPlayer& player();
    // The player when one has been made.
    AudioPlayer* existingPlayer() const { return m_player.get(); }
    const PlayQueue& playQueue() const { return m_queue; }

    // The play queue.
    QCoro::Task<bool> playTrack(qint64 postId, qint64 trackIndex, QList<TrackLight> context = {});
    QCoro::Task<bool> playQueue(QList<TrackLight> tracks, int startAt);
    QCoro::Task<bool> playDeviceTracks(QList<QueueEntry> entries, int startAt);
    QCoro::Task<> playNext(TrackLight track);
    void moveQueueItem(int from, int to);
    void removeQueueItemAt(int index);
    void removeQueueItems(QList<int> indices);
    QCoro::Task<> skipToQueueItem(int index) override;
    QCoro::Task<> skipToNext() override;
    QCoro::Task<> skipToPrevious() override;
    QCoro::Task<> setShuffleMode(ShuffleMode mode) override;
    QCoro::Task<> setRepeatMode(RepeatMode mode) override;

    // The stream's quality.
    QCoro::Task<> setQuality(std::optional<PlaybackQuality> quality);
    QCoro::Task<> setCellularQuality(std::optional<PlaybackQuality> quality);
    void setNetwork(const QList<Connection>& connections);
    // The configuration's defaults by their keys; a key of no quality leaves that default unset.
    void setNetworkDefaults(const QString& wifiKey, const QString& cellularKey);
    const QualitySettings& qualitySettings() const { return m_resolver.quality(); }

    // Transport, volume and effects. The desktop's audio back-end offers no equalizer or loudness
    // enhancer, so the bass gain and normalisation are only kept.
    QCoro::Task<> play() override;
    QCoro::Task<> pause() override;
    QCoro::Task<> seek(std::chrono::milliseconds position) override;
    QCoro::Task<> setSpeed(double speed) override;
    double speed() const { return m_speed; }
    void setVolume(double volume);
    double userVolume() const { return m_userVolume.value(); }
    // The length of the fade in and out, 0 to 12 seconds.
    void setCrossfade(int seconds);
    int crossfadeSeconds() const { return m_crossfadeSeconds; }
    void setBassGain(double decibels);
    double bassGain() const { return m_bassGain; }
    void setNormalizeVolume(bool on);
    bool normalizeVolume() const { return m_normalize; }
    // The volume the player gets from the user's level, the fade and ducking.
    double effectiveVolume() const;
    std::chrono::milliseconds currentPosition() const override;

    // Shows the remembered last track, without loading it, when nothing else plays; the first
    // play() then plays it.
    QCoro::Task<> restoreLastTrack();

    // Pauses after `duration`, or at the end of the track; neither cancels.
    void setSleepTimer(std::optional<std::chrono::milliseconds> duration, bool atTrackEnd = false);

    // Stops playback and empties the queue, as when the session ends: nothing shows as playing and
    // nothing more is resolved or reported. The remembered last track and position stay.
    void stopAndClear();

private:
    // An entry resolved into what the player plays, for the queue index it was resolved at.
    struct Prepared : ResolvedSource {
        int index = -1;
    };
    // An entry resolved, or why not.
    struct Resolution {
        std::optional<Prepared> prepared;
        bool refused = false;    // the service refused the track
    };
    using StillWanted = TrackResolver::StillWanted;

    // Construction and published state.
    void connectPlayer(AudioPlayer& player);
    void broadcastState();
    void publishQueue();
    RepeatMode repeatMode() const { return playbackState().value().repeatMode; }
    ShuffleMode shuffleMode() const { return playbackState().value().shuffleMode; }
    void onInterruption(Interruption interruption);
    void interruptPause();
    void applyVolume();
    void applyFade();
    void onDurationChanged();

    // The queue.
    bool reportStart(LoadResult result);
    // Plays the queue just made; a start that plays nothing brings the earlier queue back.
    QCoro::Task<bool> startQueue(PlayQueue earlier);
    void rebuildShuffleOrder();
    void queueEdited();
    void redoPrefetch();
    QCoro::Task<> ensureQueueDepth();

    // Resolution.
    QCoro::Task<Resolution> prepare(int index, bool isCurrent, StillWanted stillWanted);
    // The stream of the track, its quality told as the active one.
    QString pickSource(const Track& track);
    QCoro::Task<> reloadCurrentSource();

    // Loading and advancing.
    QCoro::Task<LoadResult> loadCurrent();
    // Loads the current entry, going on to the entries after it while the service refuses them
    // for a reason other than sign-in.
    QCoro::Task<LoadResult> loadCurrentOrFollowing();
    // Loads the current entry without waiting for it.
    void startLoad();
    bool superseded(quint64 request) const { return request != m_loadRequest; }
    void endLoading(quint64 request);
    void publishOptimistic(const QueueEntry& entry);
    // With the player's length of the source, when it is known to be this source's.
    void publish(const Prepared& prepared, std::optional<std::chrono::milliseconds> length = std::nullopt);
    void showCurrentAgain();
    // After a failed load: the entry of the track shown is the current one again.
    void returnToShownEntry();
    QCoro::Task<> prefetchNext();
    QCoro::Task<> dropPrefetch();
    QCoro::Task<> onGaplessAdvance();
    QCoro::Task<> onTrackCompleted();
    void safePlay();
    void stopPlayer();

    // The remembered last track.
    QCoro::Task<bool> playRestored();

    std::shared_ptr<PlayerRepository> m_repository;
    AudioHandlerOptions m_options;
    TrackResolver m_resolver;
    PlayReports m_reports;
    SleepTimer m_sleepTimer;
    MediaSessionPublisher m_mediaSession;
    std::unique_ptr<AudioPlayer> m_player;
    AudioPlayer::Processing m_processing = AudioPlayer::Processing::idle; // as the player last told
    std::mt19937 m_random;

    BehaviorSubjectLike<std::optional<Track>> m_track;
    BehaviorSubjectLike<QString> m_lyric;
    BehaviorSubjectLike<std::optional<PlaybackGateException>> m_gate;
    BehaviorSubjectLike<std::optional<QString>> m_error;
    BehaviorSubjectLike<bool> m_preparing{false};
    BehaviorSubjectLike<int> m_failureCount{0};
    BehaviorSubjectLike<std::optional<PlaybackQuality>> m_activeQuality;
    BehaviorSubjectLike<double> m_userVolume{1.0};

    PlayQueue m_queue;

    double m_speed = 1.0;
    double m_fadeFactor = 1.0;
    double m_duckFactor = 1.0;
    int m_crossfadeSeconds = 0;
    double m_bassGain = 0.0;
    bool m_normalize = false;

    QList<Prepared> m_prepared;      // [current] or [current, next], as the player holds them
    int m_loadGeneration = 0;        // raised whenever the player gets a single new source
    bool m_durationHeard = false;    // the player told a length since the last source was set
    quint64 m_loadRequest = 0;       // the latest request to load the current entry
    bool m_prefetching = false;
    int m_refillingGeneration = -1;  // the queue whose suggestions are being asked for, if any
    bool m_advancing = false;
    std::optional<Track> m_currentTrack;
    QString m_currentLyric;
    QString m_currentEntryId;        // the id of the entry last published as current
    std::optional<QueueEntry> m_restoredEntry;
};

} // namespace lirafon
