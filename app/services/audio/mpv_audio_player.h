// The audio player on a libmpv client, whose events arrive on this object's thread, where every
// state change is handled. Playlist entries are told apart by the ids libmpv gives them, never by
// what its coalesced properties last said.
#pragma once

#include "audio_player.h"

#include "services/mpv/mpv_options.h"

#include <QList>
#include <QTimer>

#include <memory>

struct mpv_event;

namespace lirafon {

class MpvClient;
class MpvNodeMap;
struct MpvReply;

class MpvAudioPlayer final : public AudioPlayer {
    Q_OBJECT

public:
    // Starts a player on a new libmpv client, with `extraOptions` beside its own ("ao" = "null"
    // in tests). Throws MpvStartError when libmpv cannot be opened or refuses to start.
    static std::unique_ptr<MpvAudioPlayer> create(const MpvOptions& extraOptions = {});
    // A load or a command still waiting ends with AudioLoadError.
    ~MpvAudioPlayer() override;

    QCoro::Task<bool> setSource(AudioSource source, std::optional<Milliseconds> start) override;
    QCoro::Task<> append(AudioSource source) override;
    QCoro::Task<> dropOthers() override;
    void next() override;

    void play() override;
    void pause() override;
    void stop() override;
    void seek(Milliseconds position) override;
    void setVolume(double volume) override;
    void setSpeed(double speed) override;

    bool playing() const override { return !m_paused; }
    Processing processing() const override { return m_processing; }
    Milliseconds position() const override { return m_position; }
    Milliseconds bufferedPosition() const override { return m_buffered; }
    std::optional<Milliseconds> duration() const override { return m_duration; }
    double volume() const override { return m_volume; }
    double speed() const override { return m_speed; }
    int sourceCount() const override { return int(m_entries.size()); }
    int currentIndex() const override;

private:
    struct Entry {
        qint64 id = 0;
        AudioSource source;
    };
    class Load;

    explicit MpvAudioPlayer(std::unique_ptr<MpvClient> client);

    // Sends a command and completes with its result's "playlist_entry_id" (0 when there is none);
    // throws AudioLoadError when libmpv fails the command or the player goes first.
    QCoro::Task<qint64> command(std::unique_ptr<MpvNodeMap> arguments);
    // Starts loading the source in place of the playlist; the load ends on its entry's events.
    std::shared_ptr<Load> startLoad(const AudioSource& source, std::optional<Milliseconds> start);
    // Takes the entry the load's reply names, in its place among the events.
    QCoro::Task<> followLoad(std::shared_ptr<Load> load, QCoro::Task<MpvReply> sent);
    void finishLoad(bool loaded, const QString& error = {});

    void handle(const mpv_event& event);
    void onPropertyChange(const mpv_event& event);
    void onStartFile(qint64 id);
    void onEndFile(qint64 id, int reason, int error);
    void onFileLoaded();
    void onIdle(bool idle);
    void pollPosition();
    void setPaused(bool paused);
    void setProcessing(Processing processing);
    void updatePolling();

    std::unique_ptr<MpvClient> m_client;
    std::shared_ptr<Load> m_load;   // the latest replacement, until it has loaded or failed

    QList<Entry> m_entries;         // libmpv's playlist as far as its replies have told
    qint64 m_currentId = 0;         // the entry that plays; 0 for none
    qint64 m_loadedId = 0;          // the entry that loaded last
    struct Ended {
        qint64 id = 0;
        int reason = 0;
        int error = 0;
    } m_lastEnded;                  // for a load whose reply comes after its entry ended
    std::optional<AudioSource> m_lastSource; // what plays again after the end of the playlist
    bool m_endOfFile = false;       // the current entry's decoder has reached its end

    bool m_paused = true;
    bool m_idle = true;
    bool m_pausedForCache = false;
    Processing m_processing = Processing::idle;
    Milliseconds m_position{0};
    Milliseconds m_buffered{0};
    std::optional<Milliseconds> m_duration;
    double m_volume = 1.0;
    double m_speed = 1.0;
    QTimer m_positionPoll;
};

} // namespace lirafon
