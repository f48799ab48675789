// The video players around the reel on screen: the current page plays, its two neighbours wait
// prepared and paused, everything farther is released, and the video two pages ahead is fetched
// to disk. One pool per reels screen, made and disposed with it.
//
// Page changes may come faster than a focus completes. Each focus takes a generation number;
// after every wait a focus that a newer one has superseded stops (it plays nothing, prepares no
// neighbour, preloads nothing), and a player that finishes opening for a page outside the newest
// window is released instead of kept. So only the newest page plays, and once things settle at
// most three players exist.
//
// A player is shown from the moment it is opened (libmpv draws only once a view holds it), but it
// counts as the page's player only once initialised.
#pragma once

#include "mpv_video_player.h"
#include "video_player.h"

#include "services/audio/audio_source.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QFuture>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lirafon {

// Makes a player for a source; may throw when the back-end cannot be opened.
using VideoPlayerFactory = std::function<std::shared_ptr<VideoPlayer>(const AudioSource& source)>;

// The players the reels make: libmpv's, with the options a test adds; tests may script their own.
inline const auto reelPlayerFactoryProvider = Provider<VideoPlayerFactory>([](RefHandle ref) -> VideoPlayerFactory {
    const MpvOptions options = ref->watch(videoPlayerOptionsProvider);
    return [options](const AudioSource& source) -> std::shared_ptr<VideoPlayer> { return MpvVideoPlayer::create(source, options); };
});

class ReelPlayerPool : public QObject, public std::enable_shared_from_this<ReelPlayerPool> {
    Q_OBJECT
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)

public:
    static std::shared_ptr<ReelPlayerPool> create(VideoPlayerFactory factory);

    // Makes page `page` the playing one; `urls` are the feed's video addresses in feed order.
    QCoro::Task<> focus(int page, QStringList urls);
    // The page's initialised player: pause when it plays, else play.
    QCoro::Task<> togglePlay(int page);
    // Every initialised player gets volume 0 (muted) or 1, playing or not.
    QCoro::Task<> setMuted(bool muted);
    // Releases every player, one after the other in the order they were added.
    QCoro::Task<> dispose();

    // The page's prepared player, or null.
    VideoPlayer* controllerAt(int page) const;
    // What the page's view draws: its prepared player, or the one being opened for it.
    VideoPlayer* surfaceAt(int page) const;
    bool muted() const { return m_muted; }
    bool disposed() const { return m_disposed; }
    // Pages with a prepared player, in the order added.
    QList<int> pages() const;

signals:
    void mutedChanged();
    // A page's player or surface came or went.
    void playersChanged();

private:
    explicit ReelPlayerPool(VideoPlayerFactory factory);

    QCoro::Task<> prepare(int page, QStringList urls);
    QCoro::Task<> playChecked(int page, QStringList urls, quint64 generation);
    QCoro::Task<> release(int page);
    std::shared_ptr<VideoPlayer> playerAt(int page) const;
    bool superseded(quint64 generation) const { return m_disposed || generation != m_generation; }
    bool inNewestWindow(int page) const;
    void setMutedFlag(bool muted);

    VideoPlayerFactory m_factory;
    const int m_window = 1;
    std::vector<std::pair<int, std::shared_ptr<VideoPlayer>>> m_players; // in the order added
    // The pages whose player is opening, each with the end of that opening.
    QHash<int, QFuture<void>> m_preparing;
    QHash<int, std::shared_ptr<VideoPlayer>> m_opening;
    bool m_muted = false;
    bool m_disposed = false;
    quint64 m_generation = 0;
    int m_newest = -1; // the page of the newest focus
};

} // namespace lirafon
