// What the system's media session knows of playback: the current item, the queue of items and the
// playback state, each a latest-value stream, and the operations a media-session client (the
// desktop's media controls) may call. The audio handler derives from it.
#pragma once

#include "behavior_subject.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <optional>

namespace lirafon {

struct MediaItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString artist READ artistForQml)
    Q_PROPERTY(QString artUri READ artUriForQml)
    // Milliseconds, or null while unknown.
    Q_PROPERTY(QVariant durationMs READ durationForQml)

public:
    QString id;
    QString title;
    std::optional<QString> album;
    std::optional<QString> artist;
    std::optional<std::chrono::milliseconds> duration;
    std::optional<QUrl> artUri;
    bool playable = true;
    QVariantMap extras;

    friend bool operator==(const MediaItem&, const MediaItem&) = default;

private:
    QString artistForQml() const { return artist.value_or(QString()); }
    QString artUriForQml() const { return artUri ? artUri->toString() : QString(); }
    QVariant durationForQml() const { return duration ? QVariant(double(duration->count())) : QVariant(); }
};

enum class RepeatMode { none, one, all };
enum class ShuffleMode { none, all };
enum class ProcessingState { idle, loading, buffering, ready, completed };

// A button of the system's media controls: a standard one (previous, play, pause, next) or one of
// the handler's own, which names a custom action.
struct MediaControl {
    QString icon;
    QString label;
    QString action; // "skipToPrevious", "play", "pause", "skipToNext" or a custom action's name

    friend bool operator==(const MediaControl&, const MediaControl&) = default;
};

enum class MediaAction { seek, seekForward, seekBackward };

struct PlaybackState {
    Q_GADGET
    Q_PROPERTY(bool playing MEMBER playing)
    Q_PROPERTY(bool busy READ busy)
    Q_PROPERTY(int queueIndex READ queueIndexForQml)
    Q_PROPERTY(QString repeatMode READ repeatModeForQml)
    Q_PROPERTY(bool shuffled READ shuffled)

public:
    QList<MediaControl> controls;
    QList<MediaAction> systemActions;
    QList<int> compactActionIndices;
    ProcessingState processingState = ProcessingState::idle;
    bool playing = false;
    std::chrono::milliseconds position{0};
    std::chrono::milliseconds bufferedPosition{0};
    double speed = 1.0;
    std::optional<int> queueIndex;
    RepeatMode repeatMode = RepeatMode::none;
    ShuffleMode shuffleMode = ShuffleMode::none;

    // The current item is being loaded or buffered.
    bool busy() const
    {
        return processingState == ProcessingState::loading || processingState == ProcessingState::buffering;
    }
    bool shuffled() const { return shuffleMode == ShuffleMode::all; }

    friend bool operator==(const PlaybackState&, const PlaybackState&) = default;

private:
    int queueIndexForQml() const { return queueIndex.value_or(-1); }
    QString repeatModeForQml() const
    {
        switch (repeatMode) {
        case RepeatMode::one:
            return QStringLiteral("one");
        case RepeatMode::all:
            return QStringLiteral("all");
        case RepeatMode::none:
            break;
        }
        return QStringLiteral("none");
    }
};

class MediaSessionHandler : public QObject {
    Q_OBJECT

public:
    BehaviorSubjectLike<PlaybackState>& playbackState() { return m_playbackState; }
    const BehaviorSubjectLike<PlaybackState>& playbackState() const { return m_playbackState; }
    BehaviorSubjectLike<QList<MediaItem>>& queue() { return m_queue; }
    const BehaviorSubjectLike<QList<MediaItem>>& queue() const { return m_queue; }
    BehaviorSubjectLike<std::optional<MediaItem>>& mediaItem() { return m_mediaItem; }
    const BehaviorSubjectLike<std::optional<MediaItem>>& mediaItem() const { return m_mediaItem; }

    // The operations a media-session client may call; those that a handler leaves alone do
    // nothing.
    virtual QCoro::Task<> play() { co_return; }
    virtual QCoro::Task<> pause() { co_return; }
    virtual QCoro::Task<> seek(std::chrono::milliseconds) { co_return; }
    virtual QCoro::Task<> skipToQueueItem(int) { co_return; }
    virtual QCoro::Task<> skipToNext() { co_return; }
    virtual QCoro::Task<> skipToPrevious() { co_return; }
    virtual QCoro::Task<> setRepeatMode(RepeatMode) { co_return; }
    virtual QCoro::Task<> setShuffleMode(ShuffleMode) { co_return; }
    virtual QCoro::Task<> setSpeed(double) { co_return; }

    // The position of the playing item now, which the playback state only tells as of its last
    // change.
    virtual std::chrono::milliseconds currentPosition() const { return m_playbackState.value().position; }

signals:
    // The position jumped (a seek), rather than moving on with playback.
    void positionJumped();

protected:
    using QObject::QObject;

private:
    BehaviorSubjectLike<PlaybackState> m_playbackState;
    BehaviorSubjectLike<QList<MediaItem>> m_queue;
    BehaviorSubjectLike<std::optional<MediaItem>> m_mediaItem;
};

} // namespace lirafon
