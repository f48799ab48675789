// The one way views act on playback: starting a list opens the full player and hands the tracks to
// the audio handler; the transport, the queue, the sleep timer and the modes go to the handler as
// they are; a refused track tells the sign-in sheet, and playback's short messages show. Its state
// belongs to the container: whether it opened the player, when, and the handler's failure count at
// that moment (the player closes itself when that count moves).
//
// QML calls the PlayActions singleton, which acts in the container attached to its engine:
//   PlayActions.playAll(page.tracks, index)
//   PlayActions.pause()
#pragma once

#include "core/state/state.h"
#include "data/models/gate.h"
#include "data/models/track_light.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <memory>

namespace lirafon {

class OrvelAudioHandler;

namespace play_texts {
inline constexpr char kNothingPlayable[] = "ترک قابل‌پخشی در این لیست نیست.";
inline constexpr char kSignInTitle[] = "برای پخش وارد شوید";
inline constexpr char kSignInMessage[] = "برای شنیدن آهنگ‌ها باید وارد حساب خود شوید.";
inline constexpr char kSignInAction[] = "ورود به حساب";
inline constexpr char kLater[] = "بعداً";
// A track the service refuses without saying why.
inline constexpr char kTrackRefused[] = "این آهنگ قابل پخش نیست.";
} // namespace play_texts

// What the play actions remember in a container.
struct PlayerOpenState {
    bool playerOpen = false;
    QDateTime openedAt;
    int failuresAtOpen = 0;
    // The player page these actions pushed, while it is on the stack.
    quint64 playerPage = 0;
    QMetaObject::Connection pageWatch;
};

inline const auto playerOpenStateProvider =
    Provider<std::shared_ptr<PlayerOpenState>>([](RefHandle) { return std::make_shared<PlayerOpenState>(); });

class PlayActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString signInTitle READ signInTitle CONSTANT)
    Q_PROPERTY(QString signInMessage READ signInMessage CONSTANT)
    Q_PROPERTY(QString signInAction READ signInAction CONSTANT)
    Q_PROPERTY(QString laterLabel READ laterLabel CONSTANT)
    Q_PROPERTY(QString trackRefusedMessage READ trackRefusedMessage CONSTANT)

public:
    static constexpr std::chrono::seconds kOpenLock{2};

    explicit PlayActions(QObject* parent = nullptr);

    // Pushes "/player" unless an open less than 2 s ago is still on the stack.
    static void openPlayer(ProviderContainer& container);
    // As openPlayer, in place of the current page: back and push where the router can go back,
    // otherwise the player replaces the only page.
    static void replaceWithPlayer(ProviderContainer& container);
    // Opens the player, then plays the track with its list as the queue's context.
    static QCoro::Task<> playTrack(ProviderContainer& container, qint64 postId, QList<TrackLight> tracks,
                                   qint64 trackIndex);
    // Opens the player and plays the list from `startAt`, when any track of it has a source;
    // otherwise says that nothing of the list can be played.
    static QCoro::Task<> playAll(ProviderContainer& container, QList<TrackLight> tracks, int startAt = 0);
    // Tells the gate to the playback gate listener: the sign-in sheet for a login gate, the gate's
    // message (or that the track cannot be played) for any other.
    static void handleGate(ProviderContainer& container, const Gate& gate);
    // Replaces the snackbar shown by one with the text.
    static void toast(const QString& text);

    static bool playerOpen(ProviderContainer& container);
    static int failuresAtOpen(ProviderContainer& container);

    Q_INVOKABLE void openPlayer();
    Q_INVOKABLE void replaceWithPlayer();
    // `tracks`: a list model of TrackLight records, as pages hold them.
    Q_INVOKABLE void playTrack(double postId, QAbstractItemModel* tracks, double trackIndex);
    Q_INVOKABLE void playAll(QAbstractItemModel* tracks, int startAt = 0);
    // A list in hand rather than on a page (a search's top track).
    Q_INVOKABLE void playTracks(const QList<lirafon::TrackLight>& tracks, int startAt = 0);
    // Shuffle play of the list (shuffle_play.h) for the page `caller`.
    Q_INVOKABLE void shufflePlay(QObject* caller, QAbstractItemModel* tracks);
    Q_INVOKABLE void toastText(const QString& text) { toast(text); }
    Q_INVOKABLE bool isPlayerOpen();
    Q_INVOKABLE int failuresCountedAtOpen();

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void skipToNext();
    Q_INVOKABLE void skipToPrevious();
    Q_INVOKABLE void seek(double positionMs);
    // The queue operations of the queue views; the handler ignores indices out of range.
    Q_INVOKABLE void skipToQueueItem(int index);
    Q_INVOKABLE void removeQueueItemAt(int index);
    Q_INVOKABLE void removeQueueItems(const QList<int>& indices);
    // Puts the track right after the current one.
    Q_INVOKABLE void playNext(const lirafon::TrackLight& track);
    // Pauses after that many minutes, or at the end of the track; neither (0 minutes, false)
    // cancels the sleep timer.
    Q_INVOKABLE void setSleepTimer(double minutes, bool atTrackEnd = false);
    // The user's level, 0 to 1, without fades and ducking (userVolumeProvider tells it).
    Q_INVOKABLE void setVolume(double volume);
    // "none", "one" or "all", as PlaybackState.repeatMode tells it.
    Q_INVOKABLE void setRepeatMode(const QString& mode);
    Q_INVOKABLE void setShuffled(bool shuffled);
    // The key of a track as playingKeyProvider tells the playing one.
    Q_INVOKABLE QString trackKey(double postId, double trackIndex, const QString& fallback = {}) const;

    // The tracks of a list model of TrackLight records; none, with a warning, for another model.
    static QList<TrackLight> tracksOf(const QAbstractItemModel* tracks);

    static QString signInTitle() { return QString::fromUtf8(play_texts::kSignInTitle); }
    static QString signInMessage() { return QString::fromUtf8(play_texts::kSignInMessage); }
    static QString signInAction() { return QString::fromUtf8(play_texts::kSignInAction); }
    static QString laterLabel() { return QString::fromUtf8(play_texts::kLater); }
    static QString trackRefusedMessage() { return QString::fromUtf8(play_texts::kTrackRefused); }

private:
    ProviderContainer* container() const;
    std::shared_ptr<OrvelAudioHandler> handler() const;
};

} // namespace lirafon
