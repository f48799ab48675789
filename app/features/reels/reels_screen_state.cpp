/*
 * Turns the events of a reels pager into calls on a player pool and a feed controller. opened()
 * creates the pool and follows the feed of the current filter; showFeed() copies each feed state
 * into the fields QML reads and picks the start page. The first page is shown once start() was
 * asked, the scene is decided and a start page is known; later pages come through showPage(). The
 * member coroutines run detached: they hold the pool or controller by shared_ptr and check a
 * QPointer before they touch this object after a wait.
 */
#include "reels_screen_state.h"

#include "reel_rules.h"
#include "reels_texts.h"

#include "core/network/api_exception.h"
#include "core/state/root_providers.h"
#include "core/utils/uncaught_errors.h"
#include "core/utils/user_facing_error.h"
#include "providers/auth_controller.h"
#include "providers/reels_feed_controller.h"
#include "services/audio/orvel_audio_handler.h"
#include "widgets/snack_bar.h"
#include "widgets/video/video_texts.h"

#include <QJSEngine>
#include <QStringList>

namespace lirafon {

namespace {

QString reelsText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList videoUrlsOf(const ReelsFeed& feed)
{
    // One URL per reel, in feed order, so that an index in this list is also the page number given
    // to the pool. Leaving a reel out would shift the pages after it.
    QStringList urls;
    urls.reserve(feed.items.size());
    for (const Release& reel : feed.items)
        urls.append(reel.videoUrl);
    return urls;
}

// The pool owns its players: one handed to QML through an invokable would otherwise become the
// script engine's to collect.
VideoPlayer* keptByPool(VideoPlayer* player)
{
    if (player)
        QJSEngine::setObjectOwnership(player, QJSEngine::CppOwnership);
    return player;
}

// The pool outlives the page until its players are released; the task owns it meanwhile.
QCoro::Task<> disposePool(std::shared_ptr<ReelPlayerPool> pool)
{
    co_await pool->dispose();
}

} // namespace

ReelsScreenState::ReelsScreenState(QObject* parent) : ScreenState(parent)
{
    connect(&m_scene, &VideoSceneCheck::decided, this, &ReelsScreenState::sceneDecided);
}

ReelsScreenState::~ReelsScreenState()
{
    if (m_pool) {
        // Disconnected before the pool is handed over, so that signals it sends while disposing
        // don't reach an object that is being destroyed.
        disconnect(m_pool.get(), nullptr, this, nullptr);
        detach(disposePool(std::move(m_pool)));
    }
}

ReelsScreenState::PageView ReelsScreenState::pageViewOf(const AsyncValue<ReelsFeed>& feed)
{
    // The order decides. A finished failure wins even over a value still held, while an error that
    // is being reloaded falls through: to the held reels if there are any, otherwise to Loading.
    if (feed.hasError() && !feed.isLoading())
        return Failure;
    if (!feed.hasValue())
        return Loading;
    return feed.value().items.isEmpty() ? Empty : Feed;
}

void ReelsScreenState::setHost(QQuickItem* host)
{
    if (m_host == host)
        return;
    m_host = host;
    emit hostChanged();
    m_scene.watch(host);
}

VideoPlayer* ReelsScreenState::playerAt(int page) const
{
    return keptByPool(m_pool ? m_pool->controllerAt(page) : nullptr);
}

VideoPlayer* ReelsScreenState::surfaceAt(int page) const
{
    return keptByPool(m_pool ? m_pool->surfaceAt(page) : nullptr);
}

void ReelsScreenState::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
    // Before the start page is shown there is no current reel to pause or resume.
    if (m_started && m_pool)
        detach(coverChanged(shown));
}

// A page pushed over this one (the reel's song, an artist) silences the reel shown; coming back
// plays it again, which pauses the music once more when it is heard.
QCoro::Task<> ReelsScreenState::coverChanged(bool shown)
{
    const QPointer<ReelsScreenState> self(this);
    const std::shared_ptr<ReelPlayerPool> pool = m_pool;
    VideoPlayer* player = pool->controllerAt(m_currentPage);
    // Covering acts only on a playing reel and uncovering only on a paused one. A reel the user
    // paused before the cover returns here with the flag still false, so on the way back the
    // exchange yields false and it stays paused.
    if (!player || player->playing() == shown)
        co_return;
    if (!shown)
        m_pausedWhileCovered = true;
    else if (!std::exchange(m_pausedWhileCovered, false))
        co_return;
    QCoro::Task<> toggling = pool->togglePlay(m_currentPage);
    co_await toggling;
    if (self && shown)
        self->silenceMusicIfAudible();
}

void ReelsScreenState::setArtistId(double id)
{
    // Anything but a positive whole number shows every artist's reels.
    const ReelsFilter filter = id >= 1 ? ReelsFilter::ofArtist(qint64(id)) : ReelsFilter::all();
    if (filter == m_filter)
        return;
    m_filter = filter;
    if (hasContainer())
        follow();
    emit filterChanged();
}

void ReelsScreenState::setInitialId(double id)
{
    // 0, negative numbers and NaN fail the test and mean no reel. The value is read when
    // showFeed() picks a start page, so a change after that waits until follow() clears the start
    // page.
    const std::optional<qint64> initial = id >= 1 ? std::optional<qint64>(qint64(id)) : std::nullopt;
    if (initial == m_initialId)
        return;
    m_initialId = initial;
    emit initialIdChanged();
}

QAbstractItemModel* ReelsScreenState::reels()
{
    return hasContainer() ? feedController()->itemsModel() : nullptr;
}

std::shared_ptr<ReelsFeedController> ReelsScreenState::feedController() const
{
    return container().read(reelsFeedProvider(m_filter).notifier());
}

void ReelsScreenState::opened()
{
    m_pool = ReelPlayerPool::create(container().read(reelPlayerFactoryProvider));
    connect(m_pool.get(), &ReelPlayerPool::mutedChanged, this, &ReelsScreenState::mutedChanged);
    connect(m_pool.get(), &ReelPlayerPool::playersChanged, this, [this] {
        // Raised before the signal, so that bindings which read the revision find a new number and
        // call playerAt and surfaceAt again.
        ++m_playersRevision;
        emit playersChanged();
    });
    follow();
    // reels() returns null until there is a container, and this signal is what makes its binding
    // read the model again.
    emit filterChanged();
}

void ReelsScreenState::follow()
{
    // Page numbers of the previous feed mean nothing in the next one. With both start flags
    // cleared, showPage() ignores the pager until start() is called again.
    m_startPage = -1;
    m_currentPage = -1;
    m_startAsked = false;
    m_started = false;
    m_feed = {};
    m_feedSubscription = container().listen(
        reelsFeedProvider(m_filter), [this](const AsyncValue<ReelsFeed>& feed) { showFeed(feed); }, true);
}

void ReelsScreenState::showFeed(const AsyncValue<ReelsFeed>& feed)
{
    const int before = count();
    // A state without a value, such as a first load or a failure, leaves the last reels in place.
    if (feed.hasValue())
        m_feed = feed.value();
    // Set before viewChanged is sent, so that a view switching to Failure already finds its text.
    setErrorText(feed.hasError() && !feed.isLoading() ? userMessageFor(feed.error()) : QString());
    const PageView view = pageViewOf(feed);
    if (view != m_view) {
        m_view = view;
        emit viewChanged();
    }
    if (count() != before)
        emit countChanged();
    // Chosen once per followed feed: when later states bring more reels or a reload, the pager
    // isn't moved.
    if (m_startPage < 0 && view == Feed) {
        m_startPage = ReelRules::startPage(m_feed.items, m_initialId);
        emit startPageChanged();
    }
}

void ReelsScreenState::sceneDecided()
{
    emit sceneChanged();
    startWhenReady();
}

void ReelsScreenState::start()
{
    m_startAsked = true;
    startWhenReady();
}

// The start page waits for the pager's first frame and for the window to tell whether it draws
// video, so that its focus can make players.
void ReelsScreenState::startWhenReady()
{
    // Only start() and sceneDecided() lead here. A start page chosen after both of them therefore
    // waits for the next start() call.
    if (m_started || !m_startAsked || !m_scene.isDecided() || m_startPage < 0)
        return;
    // Set before the call, because pageShown() runs at once up to its first wait and its signal
    // may lead QML back into this object.
    m_started = true;
    detach(pageShown(m_startPage));
}

void ReelsScreenState::showPage(int page)
{
    if (!m_started || page == m_currentPage)
        return;
    detach(pageShown(page));
}

QCoro::Task<> ReelsScreenState::pageShown(int page)
{
    const QPointer<ReelsScreenState> self(this);
    // A copy, because m_feed may be replaced during the wait below. The range check and the reel
    // reported afterwards then belong to the same list; the controller is likewise fixed to the
    // filter of this moment.
    const ReelsFeed feed = m_feed;
    if (page < 0 || page >= feed.items.size())
        co_return;
    const std::shared_ptr<ReelsFeedController> controller = feedController();
    // Stored before the signal, so that a showPage() for the same page in reply is dropped as a
    // repeat.
    m_currentPage = page;
    emit currentPageChanged();
    // Without OpenGL no player is made, yet the view is still reported and further reels are still
    // loaded.
    if (m_scene.drawsWithOpenGl()) {
        const std::shared_ptr<ReelPlayerPool> pool = m_pool;
        QCoro::Task<> focusing = pool->focus(page, videoUrlsOf(feed));
        co_await focusing;
        if (!self)
            co_return;
    }
    silenceMusicIfAudible();
    controller->reportView(feed.items.at(page).id);
    if (ReelRules::nearEnd(page, int(feed.items.size()))) {
        QCoro::Task<> loading = controller->loadNextPage();
        co_await loading;
    }
}

void ReelsScreenState::silenceMusicIfAudible()
{
    // A muted reel leaves the music playing, so callers may ask after any change and let this test
    // decide.
    if (!m_pool || m_pool->muted() || !m_scene.drawsWithOpenGl())
        return;
    try {
        detach(container().read(audioHandlerProvider)->pause());
    } catch (const std::exception&) {
        // Without an audio handler there is no music to pause.
    }
}

void ReelsScreenState::toggleMuted()
{
    if (m_pool)
        detach(switchSound());
}

QCoro::Task<> ReelsScreenState::switchSound()
{
    const QPointer<ReelsScreenState> self(this);
    const std::shared_ptr<ReelPlayerPool> pool = m_pool;
    QCoro::Task<> switching = pool->setMuted(!pool->muted());
    co_await switching;
    // Called for both directions: after muting it returns without effect, after unmuting it pauses
    // the music.
    if (self)
        self->silenceMusicIfAudible();
}

void ReelsScreenState::togglePlay(int page)
{
    if (m_pool)
        detach(m_pool->togglePlay(page));
}

void ReelsScreenState::like(double id)
{
    if (!hasContainer())
        return;
    if (!container().read(authProvider).isSignedIn()) {
        CvSnackBar::instance().show(reelsText(reels_texts::kSignInToLike));
        return;
    }
    detach(toggleLike(qint64(id)));
}

QCoro::Task<> ReelsScreenState::toggleLike(qint64 id)
{
    const QPointer<ReelsScreenState> self(this);
    const std::shared_ptr<ReelsFeedController> controller = feedController();
    try {
        QCoro::Task<> toggling = controller->toggleLike(id);
        co_await toggling;
    } catch (const ApiException& refused) {
        // The message is shown only while the page still exists. Exceptions of other types aren't
        // caught here and leave through the detached task.
        if (self)
            CvSnackBar::instance().show(refused.message());
    }
}

void ReelsScreenState::retry()
{
    // The subscription and start page stay as they are, so the reloaded feed arrives in showFeed()
    // without repositioning the pager.
    if (hasContainer())
        container().invalidate(reelsFeedProvider(m_filter));
}

QString ReelsScreenState::title() { return reelsText(reels_texts::kTitle); }
QString ReelsScreenState::soundOnText() { return reelsText(reels_texts::kSoundOn); }
QString ReelsScreenState::muteText() { return reelsText(reels_texts::kMute); }
QString ReelsScreenState::emptyTitle() { return reelsText(reels_texts::kEmptyTitle); }
QString ReelsScreenState::emptySubtitle() { return reelsText(reels_texts::kEmptySubtitle); }
QString ReelsScreenState::noOpenGlText() { return reelsText(video_texts::kNoOpenGl); }
QString ReelsScreenState::upNextText() { return reelsText(reels_texts::kUpNext); }
QString ReelsScreenState::playSongText() { return reelsText(reels_texts::kPlaySong); }
QString ReelsScreenState::shareText() { return reelsText(reels_texts::kShare); }

} // namespace lirafon
