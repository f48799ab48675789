// The one entry through which screens start playback: it opens the full player and hands tracks to
// the audio handler, tells the sign-in sheet of a refused track, and shows playback's short
// messages. Its state belongs to the container: whether it opened the player, when, and the
// handler's failure count at that moment (the player closes itself when that count moves).
//
// QML calls the PlayActions singleton, which acts in the container attached to its engine:
//   PlayActions.playTrack(track.postId, tracksModel, index)
#pragma once

#include "core/state/state.h"
#include "data/models/gate.h"
#include "data/models/track_light.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <chrono>
#include <memory>

namespace lirafon {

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
    // `tracks`: a list model of TrackLight records, or an array of them.
    Q_INVOKABLE void playTrack(double postId, const QVariant& tracks, double trackIndex);
    Q_INVOKABLE void playAll(const QVariant& tracks, int startAt = 0);
    // Shuffle play of the list (shuffle_play.h) for the page `caller`.
    Q_INVOKABLE void shufflePlay(QObject* caller, const QVariant& tracks);
    Q_INVOKABLE void handleGate(const QVariant& gate);
    Q_INVOKABLE void toastText(const QString& text) { toast(text); }
    Q_INVOKABLE bool isPlayerOpen();
    Q_INVOKABLE int failuresCountedAtOpen();

    // The tracks a QML list holds: a list model of TrackLight records or an array of them.
    static QList<TrackLight> tracksOf(const QVariant& tracks);

    static QString signInTitle() { return QString::fromUtf8(play_texts::kSignInTitle); }
    static QString signInMessage() { return QString::fromUtf8(play_texts::kSignInMessage); }
    static QString signInAction() { return QString::fromUtf8(play_texts::kSignInAction); }
    static QString laterLabel() { return QString::fromUtf8(play_texts::kLater); }
    static QString trackRefusedMessage() { return QString::fromUtf8(play_texts::kTrackRefused); }

private:
    ProviderContainer* container() const;
};

} // namespace lirafon
