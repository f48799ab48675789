/*
 * Opens the player page and passes playback commands to the audio handler. The static functions
 * work on a given container; the overloads for QML look up the container attached to their engine,
 * forward to the static ones or to the handler, and do nothing when none is attached. Opening goes
 * through one shared PlayerOpenState: it is checked for a recent opening, marked open, and then
 * kept in step with the router's stack. The marking comes before the navigation, and the watch
 * after it, since the watch reads the page just pushed.
 */
#include "play_actions.h"

#include "shuffle_play.h"

#include "player_state/playback_gate_events.h"
#include "player_state/player_position.h"
#include "core/router/router.h"
#include "core/state/clock_provider.h"
#include "core/state/record_list_model.h"
#include "core/state/root_providers.h"
#include "core/utils/uncaught_errors.h"
#include "services/audio/orvel_audio_handler.h"
#include "widgets/snack_bar.h"

#include <QTimer>

#include <algorithm>

namespace lirafon {

namespace {

const QString kPlayerLocation = QStringLiteral("/player");

// The lock needs both an open player and a recent opening: once the page has left the stack, the
// player can be opened again at once, however little time has passed.
bool isLocked(ProviderContainer& container, const PlayerOpenState& state)
{
    if (!state.playerOpen)
        return false;
    const QDateTime now = container.read(clockProvider)->now();
    return std::chrono::milliseconds(state.openedAt.msecsTo(now)) < PlayActions::kOpenLock;
}

void lock(ProviderContainer& container, PlayerOpenState& state)
{
    state.playerOpen = true;
    state.openedAt = container.read(clockProvider)->now();
    // A snapshot of the running failure count, so that failures from before this opening can be
    // told from later ones.
    state.failuresAtOpen = container.read(audioHandlerProvider)->failureCountStream().value();
}

// Clears the flag once the player page on top of the stack leaves it.
void watchPlayerPage(Router& router, const std::shared_ptr<PlayerOpenState>& state)
{
    // The state holds one watch at a time; an earlier one would go on reacting for a page that no
    // longer matters.
    QObject::disconnect(state->pageWatch);
    // Must run after the push, as the last page of the stack is taken to be the player.
    state->playerPage = router.stack().isEmpty() ? 0 : router.stack().last().id;
    // The callback holds the state weakly, so the router's connection does not keep it alive.
    state->pageWatch = QObject::connect(&router, &Router::changed, &router,
                                        [pages = &router, weak = std::weak_ptr<PlayerOpenState>(state)] {
                                            const auto state = weak.lock();
                                            if (!state)
                                                return;
                                            const QList<RouterPage>& stack = pages->stack();
                                            // The whole stack is searched, not just its top: a
                                            // player covered by another page still counts as open.
                                            const bool shown = std::any_of(stack.begin(), stack.end(), [&](const RouterPage& page) {
                                                return page.id == state->playerPage;
                                            });
                                            if (shown)
                                                return;
                                            state->playerOpen = false;
                                            QObject::disconnect(state->pageWatch);
                                        });
}

// The handler and the tracks are taken by value, so the coroutine's frame owns them while playback
// is being started, whatever becomes of the caller.
QCoro::Task<> playTrackOn(std::shared_ptr<OrvelAudioHandler> handler, qint64 postId, QList<TrackLight> tracks,
                          qint64 trackIndex)
{
    co_await handler->playTrack(postId, trackIndex, std::move(tracks));
}

QCoro::Task<> playQueueOn(std::shared_ptr<OrvelAudioHandler> handler, QList<TrackLight> tracks, int startAt)
{
    co_await handler->playQueue(std::move(tracks), startAt);
}

// A finished task, for a function that returns a task without being a coroutine itself and has
// nothing to wait for.
QCoro::Task<> nothing()
{
    co_return;
}

} // namespace

PlayActions::PlayActions(QObject* parent)
    : QObject(parent)
{
}

// A second call within the lock time returns before touching the router, so a double tap pushes
// one page.
void PlayActions::openPlayer(ProviderContainer& container)
{
    const auto state = container.read(playerOpenStateProvider);
    if (isLocked(container, *state))
        return;
    lock(container, *state);
    const auto router = container.read(routerProvider);
    router->push(kPlayerLocation);
    watchPlayerPage(*router, state);
}

void PlayActions::replaceWithPlayer(ProviderContainer& container)
{
    const auto state = container.read(playerOpenStateProvider);
    if (isLocked(container, *state))
        return;
    lock(container, *state);
    const auto router = container.read(routerProvider);
    if (router->canPop()) {
        // Pop then push puts the player in the place of the top page, leaving the pages below for
        // going back.
        router->pop();
        router->push(kPlayerLocation);
        watchPlayerPage(*router, state);
        return;
    }
    // With nothing to pop, the location is replaced through go() and no page is watched. The flag
    // is cleared by the timer below instead, so any earlier watch is dropped here.
    QObject::disconnect(state->pageWatch);
    router->go(kPlayerLocation);
    // The replaced page is gone; the player no longer counts as opened over it from the next turn.
    QTimer::singleShot(0, router.get(), [weak = std::weak_ptr<PlayerOpenState>(state)] {
        if (const auto state = weak.lock())
            state->playerOpen = false;
    });
}

// Not a coroutine: the container reference is used only before this returns, and the helper's
// frame keeps what playback needs. The player page is requested before the handler is asked to
// play.
QCoro::Task<> PlayActions::playTrack(ProviderContainer& container, qint64 postId, QList<TrackLight> tracks,
                                     qint64 trackIndex)
{
    openPlayer(container);
    return playTrackOn(container.read(audioHandlerProvider), postId, std::move(tracks), trackIndex);
}

QCoro::Task<> PlayActions::playAll(ProviderContainer& container, QList<TrackLight> tracks, int startAt)
{
    // Also true for an empty list, so that shows the message too. Checked before opening, so the
    // player does not appear with nothing to play. One playable track is enough, and the list goes
    // on unfiltered, which keeps startAt pointing at the same track.
    if (std::none_of(tracks.begin(), tracks.end(), [](const TrackLight& track) { return track.hasSource; })) {
        toast(QString::fromUtf8(play_texts::kNothingPlayable));
        return nothing();
    }
    openPlayer(container);
    return playQueueOn(container.read(audioHandlerProvider), std::move(tracks), startAt);
}

void PlayActions::handleGate(ProviderContainer& container, const Gate& gate)
{
    container.read(playbackGateEventsProvider)->raiseGate(gate);
}

void PlayActions::toast(const QString& text)
{
    CvSnackBar::instance().show(text);
}

bool PlayActions::playerOpen(ProviderContainer& container)
{
    return container.read(playerOpenStateProvider)->playerOpen;
}

int PlayActions::failuresAtOpen(ProviderContainer& container)
{
    return container.read(playerOpenStateProvider)->failuresAtOpen;
}

QList<TrackLight> PlayActions::tracksOf(const QAbstractItemModel* tracks)
{
    // The cast picks out models that hold TrackLight records. A null model gives an empty list
    // silently; another kind of model gives an empty list with a warning.
    if (const auto* model = dynamic_cast<const RecordListModel<TrackLight>*>(tracks))
        return model->records();
    if (tracks)
        qWarning("PlayActions: a list to play is not a list model of TrackLight records");
    return {};
}

ProviderContainer* PlayActions::container() const
{
    ProviderContainer* found = attachedContainer(qmlEngine(this));
    if (!found)
        qWarning("PlayActions: no ProviderContainer is attached to this QML engine");
    return found;
}

// Null without a container, which each command below checks before calling.
std::shared_ptr<OrvelAudioHandler> PlayActions::handler() const
{
    ProviderContainer* holders = container();
    return holders ? holders->read(audioHandlerProvider) : nullptr;
}

void PlayActions::openPlayer()
{
    if (ProviderContainer* holders = container())
        openPlayer(*holders);
}

void PlayActions::replaceWithPlayer()
{
    if (ProviderContainer* holders = container())
        replaceWithPlayer(*holders);
}

// Numbers from QML arrive as doubles, which hold whole numbers exactly up to 2^53; the casts drop
// any fraction. The task goes to detach(), as QML does not wait for it.
void PlayActions::playTrack(double postId, QAbstractItemModel* tracks, double trackIndex)
{
    if (ProviderContainer* holders = container())
        detach(playTrack(*holders, qint64(postId), tracksOf(tracks), qint64(trackIndex)));
}

void PlayActions::playAll(QAbstractItemModel* tracks, int startAt)
{
    playTracks(tracksOf(tracks), startAt);
}

// Shared end of both QML ways to play a list, whether it came as a model or as plain tracks.
void PlayActions::playTracks(const QList<TrackLight>& tracks, int startAt)
{
    if (ProviderContainer* holders = container())
        detach(playAll(*holders, tracks, startAt));
}

void PlayActions::shufflePlay(QObject* caller, QAbstractItemModel* tracks)
{
    // The namespace is spelled out because the member of the same name would hide the free
    // function.
    if (ProviderContainer* holders = container())
        detach(lirafon::shufflePlay(holders, caller, tracksOf(tracks)));
}

bool PlayActions::isPlayerOpen()
{
    ProviderContainer* holders = container();
    return holders && playerOpen(*holders);
}

// Without a container the count is 0, the same as for an opening before any failure.
int PlayActions::failuresCountedAtOpen()
{
    ProviderContainer* holders = container();
    return holders ? failuresAtOpen(*holders) : 0;
}

void PlayActions::play()
{
    if (const auto audio = handler())
        detach(audio->play());
}

void PlayActions::pause()
{
    if (const auto audio = handler())
        detach(audio->pause());
}

void PlayActions::skipToNext()
{
    if (const auto audio = handler())
        detach(audio->skipToNext());
}

void PlayActions::skipToPrevious()
{
    if (const auto audio = handler())
        detach(audio->skipToPrevious());
}

void PlayActions::seek(double positionMs)
{
    // Fractions of a millisecond are cut off: 1500.7 seeks to 1500.
    if (const auto audio = handler())
        detach(audio->seek(std::chrono::milliseconds(qint64(positionMs))));
}

void PlayActions::skipToQueueItem(int index)
{
    if (const auto audio = handler())
        detach(audio->skipToQueueItem(index));
}

void PlayActions::removeQueueItemAt(int index)
{
    if (const auto audio = handler())
        audio->removeQueueItemAt(index);
}

void PlayActions::removeQueueItems(const QList<int>& indices)
{
    if (const auto audio = handler())
        audio->removeQueueItems(indices);
}

void PlayActions::playNext(const TrackLight& track)
{
    if (const auto audio = handler())
        detach(audio->playNext(track));
}

void PlayActions::setSleepTimer(double minutes, bool atTrackEnd)
{
    const auto audio = handler();
    if (!audio)
        return;
    std::optional<std::chrono::milliseconds> duration;
    // Fractions of a minute count: 1.5 becomes 90,000 ms. Zero or less leaves the duration unset,
    // and the handler is still called, with atTrackEnd passed on as given.
    if (minutes > 0)
        duration = std::chrono::milliseconds(qint64(minutes * 60'000));
    audio->setSleepTimer(duration, atTrackEnd);
}

void PlayActions::setVolume(double volume)
{
    if (const auto audio = handler())
        audio->setVolume(volume);
}

void PlayActions::setRepeatMode(const QString& mode)
{
    // Any text other than "one" or "all", the empty one included, selects no repeat.
    const RepeatMode repeat = mode == QLatin1String("one")   ? RepeatMode::one
                              : mode == QLatin1String("all") ? RepeatMode::all
                                                             : RepeatMode::none;
    if (const auto audio = handler())
        detach(audio->setRepeatMode(repeat));
}

void PlayActions::setShuffled(bool shuffled)
{
    if (const auto audio = handler())
        detach(audio->setShuffleMode(shuffled ? ShuffleMode::all : ShuffleMode::none));
}

QString PlayActions::trackKey(double postId, double trackIndex, const QString& fallback) const
{
    // Needs neither container nor handler, so a key can be made even when no container is
    // attached.
    return cvTrackKey(qint64(postId), qint64(trackIndex), fallback);
}

} // namespace lirafon
