/*
 * Drives one video page from the check of the window's renderer to playback. opened() waits for
 * the scene's verdict, firstStep() pauses the music and picks a source, and open() loads it;
 * retry() and chooseQuality() go through open() too. A loaded player moves from m_loading to
 * m_player in install(), while m_surface holds the one being drawn. A load can outlast the page or
 * be overtaken by a newer one, so a generation number decides which load may touch the state.
 */
#include "video_player_state.h"

#include "video_player_texts.h"

#include "widgets/video/video_texts.h"

#include "core/state/root_providers.h"
#include "core/state/clock_provider.h"
#include "core/utils/uncaught_errors.h"
#include "services/audio/orvel_audio_handler.h"

#include <QUrl>

#include <cmath>

namespace lirafon {

namespace {

QString videoText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Disposes a player apart from whatever let go of it; the task owns the player until then.
QCoro::Task<> disposeVideoPlayer(std::shared_ptr<MpvVideoPlayer> player)
{
    co_await player->dispose();
}

// Takes the task by value, so that the step lives in this coroutine's frame until it ends.
// Exceptions other than VideoLoadError are not caught here.
QCoro::Task<> runVideoStep(QCoro::Task<> step)
{
    try {
        co_await std::move(step);
    } catch (const VideoLoadError&) {
        // A failed play or seek shows in the player's own state, if anywhere.
    }
}

} // namespace

VideoPlayerState::VideoPlayerState(QObject* parent) : ScreenState(parent) {}

VideoPlayerState::~VideoPlayerState()
{
    // The hide callback captures this, so its timer goes before anything else.
    m_hideTimer.reset();
    // A page closed while a source loads leaves no player behind.
    for (std::shared_ptr<MpvVideoPlayer>* player : {&m_player, &m_loading}) {
        if (*player)
            detach(disposeVideoPlayer(std::move(*player)));
    }
}

QList<VideoSource> VideoPlayerState::playableOf(const QList<VideoSource>& sources)
{
    QList<VideoSource> playable;
    for (const VideoSource& source : sources) {
        if (!source.url.isEmpty())
            playable.append(source);
    }
    return playable;
}

double VideoPlayerState::sliderMaximum(double durationMs)
{
    return std::max(1.0, durationMs);
}

// The inner max keeps the upper bound from falling below 0, which std::clamp requires. Position
// 5200 of 5000 gives 5000; a duration of 0 gives 0.
double VideoPlayerState::sliderValue(double positionMs, double durationMs)
{
    return std::clamp(positionMs, 0.0, std::max(0.0, durationMs));
}

void VideoPlayerState::setHost(QQuickItem* host)
{
    if (m_host == host)
        return;
    m_host = host;
    emit hostChanged();
}

void VideoPlayerState::setSources(const QList<VideoSource>& sources)
{
    m_sources = sources;
    emit sourcesChanged();
}

QStringList VideoPlayerState::menuQualities() const
{
    QStringList qualities;
    const QList<VideoSource> playable = playableOf(m_sources);
    for (auto source = playable.crbegin(); source != playable.crend(); ++source)
        qualities.append(source->quality);
    return qualities;
}

// Menu rows run backwards through the playable list: of three sources, row 0 is index 2 and row 2
// is index 0. Returns -1 when no quality matches, and the topmost row when two sources share one.
int VideoPlayerState::markedRow() const
{
    const QList<VideoSource> playable = playableOf(m_sources);
    for (qsizetype row = 0; row < playable.size(); ++row) {
        if (playable[playable.size() - 1 - row].quality == m_current.quality)
            return int(row);
    }
    return -1;
}

QString VideoPlayerState::retryText() { return videoText(video_player_texts::kRetry); }
QString VideoPlayerState::backText() { return videoText(video_player_texts::kBack); }
QString VideoPlayerState::qualityText() { return videoText(video_player_texts::kQuality); }
QString VideoPlayerState::pauseText() { return videoText(video_player_texts::kPause); }
QString VideoPlayerState::playText() { return videoText(video_player_texts::kPlay); }

void VideoPlayerState::opened()
{
    waitForScene();
}

// Needs the host to be set by the time opened() runs.
void VideoPlayerState::waitForScene()
{
    if (m_scene.isDecided() || !m_host)
        return;
    // Connected before watch(), so that a verdict given within that call still arrives.
    connect(&m_scene, &VideoSceneCheck::decided, this, &VideoPlayerState::sceneDecided, Qt::SingleShotConnection);
    m_scene.watch(m_host);
}

void VideoPlayerState::sceneDecided(bool openGl)
{
    if (!openGl) {
        m_noOpenGl = true;
        m_error = videoText(video_texts::kNoOpenGl);
        emit stateChanged();
        return;
    }
    // drawsVideo follows the scene's verdict, so the change is announced before the first player
    // is made.
    emit stateChanged();
    firstStep();
}

void VideoPlayerState::firstStep()
{
    const QList<VideoSource> playable = playableOf(m_sources);
    if (playable.isEmpty()) {
        setCurrent(VideoSource{});
        setError(videoText(video_player_texts::kNoPlayableQuality));
        return;
    }
    // The last playable source is row 0 of the quality menu.
    setCurrent(playable.last());
    try {
        detach(container().read(audioHandlerProvider)->pause());
    } catch (const std::exception&) {
        // Without an audio handler there is no music to pause.
    }
    detach(open(m_current, 0));
}

// The source is a copy, as the coroutine outlives the caller's reference and changes m_current
// itself. Both older players are let go before the new one is created, and a position of 0 skips
// the seek.
QCoro::Task<> VideoPlayerState::open(VideoSource source, double at)
{
    const QPointer<VideoPlayerState> self = this;
    const quint64 generation = ++m_generation;
    std::shared_ptr<MpvVideoPlayer> previous = std::exchange(m_player, nullptr);
    std::shared_ptr<MpvVideoPlayer> stillLoading = std::exchange(m_loading, nullptr);
    m_ready = false;
    m_error.clear();
    setCurrent(source);
    emit stateChanged();
    for (std::shared_ptr<MpvVideoPlayer>* old : {&previous, &stillLoading}) {
        if (*old)
            detach(disposeVideoPlayer(std::move(*old)));
    }

    std::shared_ptr<MpvVideoPlayer> player;
    bool failed = false;
    try {
        player = MpvVideoPlayer::create(QUrl(source.url), container().read(videoPlayerOptionsProvider));
    } catch (const VideoLoadError&) {
        failed = true;
    }
    if (player) {
        m_loading = player;
        // Until this assignment m_surface still shares the previous player, so the pointer the
        // view holds stays valid during the switch.
        m_surface = player;
        emit surfaceChanged();
        try {
            co_await player->initialise();
            if (at > 0)
                co_await player->seek(at);
            co_await player->play();
        } catch (const VideoLoadError&) {
            failed = true;
        }
    }
    // The page may have gone during the awaits, so self is tested before the generation is read.
    // If opening 5 began while 4 was loading, 4 finds 5 here, disposes its own player and leaves
    // the page's state alone.
    const bool latest = self && self->m_generation == generation;
    if (!latest || failed) {
        if (player)
            co_await player->dispose();
        if (latest && self) {
            self->m_loading.reset();
            self->setError(videoText(video_player_texts::kPlaybackFailed));
        }
        co_return;
    }
    install(std::move(player));
}

void VideoPlayerState::install(std::shared_ptr<MpvVideoPlayer> player)
{
    m_loading.reset();
    m_player = std::move(player);
    // Connected only now: a failure while loading reaches open() as an exception instead.
    connect(m_player.get(), &MpvVideoPlayer::failed, this, &VideoPlayerState::playbackFailed);
    m_ready = true;
    emit stateChanged();
    interact();
}

// A failure after the start shows the error, not the last picture frozen on the screen.
void VideoPlayerState::playbackFailed()
{
    if (!m_player)
        return;
    // Emptying m_player first lets setError() see that the surface belongs to no live player and
    // drop it.
    detach(disposeVideoPlayer(std::exchange(m_player, nullptr)));
    setError(videoText(video_player_texts::kPlaybackFailed));
}

void VideoPlayerState::setCurrent(const VideoSource& source)
{
    if (m_current == source)
        return;
    m_current = source;
    emit currentChanged();
}

void VideoPlayerState::setError(const QString& error)
{
    m_ready = false;
    m_error = error;
    // A surface that is still loading or installed stays; one that is neither would leave the view
    // on a player already let go.
    if (m_surface && m_surface != m_loading && m_surface != m_player) {
        m_surface.reset();
        emit surfaceChanged();
    }
    emit stateChanged();
}

void VideoPlayerState::setControlsVisible(bool visible)
{
    if (m_controlsVisible == visible)
        return;
    m_controlsVisible = visible;
    emit controlsVisibleChanged();
}

void VideoPlayerState::retry()
{
    // With no playable source m_current has an empty address, so there is nothing to open again.
    if (!m_scene.isDecided() || m_noOpenGl || m_current.url.isEmpty())
        return;
    detach(open(m_current, 0));
}

void VideoPlayerState::chooseQuality(int menuRow)
{
    const QList<VideoSource> playable = playableOf(m_sources);
    if (menuRow < 0 || menuRow >= playable.size())
        return;
    const VideoSource chosen = playable[playable.size() - 1 - menuRow];
    if (chosen.quality == m_current.quality)
        return;
    // The position is read before open() empties m_player. While a source is still loading there
    // is no installed player, and the new quality starts from 0.
    detach(open(chosen, m_player ? m_player->position() : 0.0));
}

void VideoPlayerState::interact()
{
    // Replaces the timer held so far, so the countdown starts over. It does not bring hidden
    // controls back; toggleControls() does that.
    m_hideTimer = container().read(clockProvider)->schedule(kHideAfter, false, [this] { setControlsVisible(false); });
}

void VideoPlayerState::toggleControls()
{
    setControlsVisible(!m_controlsVisible);
    if (m_controlsVisible)
        interact();
}

void VideoPlayerState::togglePlay()
{
    // player() is null until a source is ready, so an early tap only restarts the countdown.
    if (MpvVideoPlayer* shown = player())
        detach(runVideoStep(shown->playing() ? shown->pause() : shown->play()));
    interact();
}

void VideoPlayerState::seekTo(double milliseconds)
{
    // The slider can give fractions; the player is asked for a whole millisecond.
    if (MpvVideoPlayer* shown = player())
        detach(runVideoStep(shown->seek(std::round(milliseconds))));
    interact();
}

} // namespace lirafon
