#include "reel_player_pool.h"

#include "reel_video_cache.h"

#include "core/utils/log.h"
#include "core/utils/uncaught_errors.h"

#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QUrl>

#include <algorithm>
#include <exception>

namespace lirafon {

namespace {

// A signed address carries its secret in the query or the user part: neither reaches the log.
QString loggable(const QString& url)
{
    return QUrl(url).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString failureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QCoro::Task<> quietly(QCoro::Task<> step)
{
    try {
        co_await std::move(step);
    } catch (...) {
        // Neighbours and preloads are a head start, not a promise.
    }
}

// The task owns the player until its disposal ends: a player freed while it waits for its view to
// let go of the render context would close libmpv under that context.
QCoro::Task<> disposeQuietly(std::shared_ptr<VideoPlayer> player)
{
    try {
        co_await player->dispose();
    } catch (...) {
        // Released anyway.
    }
}

} // namespace

std::shared_ptr<ReelPlayerPool> ReelPlayerPool::create(VideoPlayerFactory factory)
{
    return std::shared_ptr<ReelPlayerPool>(new ReelPlayerPool(std::move(factory)));
}

ReelPlayerPool::ReelPlayerPool(VideoPlayerFactory factory) : m_factory(std::move(factory)) {}

QList<int> ReelPlayerPool::pages() const
{
    QList<int> pages;
    for (const auto& [page, player] : m_players)
        pages.append(page);
    return pages;
}

std::shared_ptr<VideoPlayer> ReelPlayerPool::playerAt(int page) const
{
    const auto found = std::find_if(m_players.cbegin(), m_players.cend(), [page](const auto& entry) { return entry.first == page; });
    return found == m_players.cend() ? nullptr : found->second;
}

VideoPlayer* ReelPlayerPool::controllerAt(int page) const
{
    return playerAt(page).get();
}

VideoPlayer* ReelPlayerPool::surfaceAt(int page) const
{
    if (VideoPlayer* prepared = controllerAt(page))
        return prepared;
    return m_opening.value(page).get();
}

bool ReelPlayerPool::inNewestWindow(int page) const
{
    return m_newest < 0 || std::abs(page - m_newest) <= m_window;
}

void ReelPlayerPool::setMutedFlag(bool muted)
{
    if (m_muted == muted)
        return;
    m_muted = muted;
    emit mutedChanged();
}

QCoro::Task<> ReelPlayerPool::focus(int page, QStringList urls)
{
    const auto self = shared_from_this();
    if (m_disposed)
        co_return;
    const quint64 generation = ++m_generation;
    m_newest = page;
    // Every wait below awaits a named task, never a temporary of the loop or of a call's by-value
    // arguments: GCC 12 destroys those a second time across the suspension.
    const QList<int> held = pages();
    for (const int other : held) {
        if (!inNewestWindow(other))
            co_await release(other);
    }
    if (superseded(generation))
        co_return;
    QCoro::Task<> preparing = prepare(page, urls);
    co_await std::move(preparing);
    if (superseded(generation))
        co_return;
    const auto players = m_players;
    for (const auto& [other, player] : players) {
        if (other != page && player->initialised()) {
            QCoro::Task<> step = quietly(player->pause());
            co_await std::move(step);
        }
    }
    if (superseded(generation))
        co_return;
    QCoro::Task<> starting = playChecked(page, urls, generation);
    co_await std::move(starting);
    if (superseded(generation)) {
        // A newer focus may have paused the others before this one started playing.
        if (page != m_newest && !m_disposed) {
            if (const std::shared_ptr<VideoPlayer> player = playerAt(page); player && player->initialised()) {
                QCoro::Task<> step = quietly(player->pause());
                co_await std::move(step);
            }
        }
        co_return;
    }
    detach(prepare(page + 1, urls));
    detach(prepare(page - 1, urls));
    if (page + 2 < urls.size())
        detach(ReelVideoCache::instance().preload(urls.at(page + 2)));
}

QCoro::Task<> ReelPlayerPool::prepare(int page, QStringList urls)
{
    const auto self = shared_from_this();
    if (m_disposed || page < 0 || page >= urls.size())
        co_return;
    if (const std::shared_ptr<VideoPlayer> failed = playerAt(page); failed && !failed->errorDescription().isEmpty())
        co_await release(page);
    if (m_preparing.contains(page)) {
        // An earlier call is opening this page's player: wait for it, so that a newer focus of
        // the page finds the player ready rather than nothing.
        const QFuture<void> opening = m_preparing.value(page);
        co_await opening;
        co_return;
    }
    if (m_disposed || playerAt(page))
        co_return;
    const QString url = urls.at(page);
    // Only a network address is ever opened from the feed; the cache's own files go as paths.
    if (url.isEmpty() || !mayOpen(AudioSource::network(QUrl(url))))
        co_return;
    QPromise<void> opened;
    opened.start();
    m_preparing.insert(page, opened.future());
    std::shared_ptr<VideoPlayer> player;
    bool fromNetwork = true;
    try {
        QCoro::Task<std::optional<QString>> lookup = ReelVideoCache::instance().cachedPath(url);
        const std::optional<QString> cached = co_await std::move(lookup);
        fromNetwork = !cached;
        player = m_factory(cached ? AudioSource::file(*cached) : AudioSource::network(QUrl(url)));
        m_opening.insert(page, player);
        emit playersChanged();
        co_await player->initialise();
        m_opening.remove(page);
        if (m_disposed || !inNewestWindow(page)) {
            // Opened for a page the screen has left, or for a pool that is gone.
            emit playersChanged();
            QCoro::Task<> step = quietly(player->dispose());
            co_await std::move(step);
        } else {
            player->setLooping(true);
            player->setVolume(0);
            m_players.emplace_back(page, player);
            emit playersChanged();
            if (fromNetwork)
                detach(ReelVideoCache::instance().preload(url));
        }
    } catch (...) {
        debugLog("[reels] ", QStringLiteral("پخش ریلیز ناموفق (") + loggable(url) + QStringLiteral("): ") + failureText(std::current_exception()));
        if (m_opening.remove(page) > 0)
            emit playersChanged();
        if (player)
            detach(disposeQuietly(player));
    }
    m_preparing.remove(page);
    opened.finish();
}

QCoro::Task<> ReelPlayerPool::playChecked(int page, QStringList urls, quint64 generation)
{
    const auto self = shared_from_this();
    for (int attempt = 0; attempt < 2 && !superseded(generation); ++attempt) {
        const std::shared_ptr<VideoPlayer> player = playerAt(page);
        if (!player || !player->initialised())
            co_return;
        player->setVolume(m_muted ? 0 : 1);
        QString refusal;
        try {
            co_await player->play();
            refusal = player->errorDescription();
        } catch (...) {
            refusal = failureText(std::current_exception());
        }
        if (refusal.isEmpty())
            co_return;
        debugLog("[reels] ", QStringLiteral("play رد شد (muted=%1): %2").arg(m_muted ? u"true" : u"false", refusal));
        setMutedFlag(true);
        co_await release(page);
        QCoro::Task<> preparing = prepare(page, urls);
        co_await std::move(preparing);
    }
}

QCoro::Task<> ReelPlayerPool::togglePlay(int page)
{
    const auto self = shared_from_this();
    const std::shared_ptr<VideoPlayer> player = playerAt(page);
    if (m_disposed || !player || !player->initialised())
        co_return;
    QCoro::Task<> step = quietly(player->playing() ? player->pause() : player->play());
    co_await std::move(step);
}

QCoro::Task<> ReelPlayerPool::setMuted(bool muted)
{
    const auto self = shared_from_this();
    setMutedFlag(muted);
    for (const auto& [page, player] : m_players) {
        if (player->initialised())
            player->setVolume(muted ? 0 : 1);
    }
    co_return;
}

QCoro::Task<> ReelPlayerPool::release(int page)
{
    const auto self = shared_from_this();
    const auto found = std::find_if(m_players.begin(), m_players.end(), [page](const auto& entry) { return entry.first == page; });
    if (found == m_players.end())
        co_return;
    const std::shared_ptr<VideoPlayer> player = found->second;
    m_players.erase(found);
    emit playersChanged();
    QCoro::Task<> pausing = quietly(player->pause());
    co_await std::move(pausing);
    QCoro::Task<> disposing = quietly(player->dispose());
    co_await std::move(disposing);
}

QCoro::Task<> ReelPlayerPool::dispose()
{
    const auto self = shared_from_this();
    m_disposed = true;
    // A player still opening fails its initialisation now rather than wait for a view that is gone.
    const QList<std::shared_ptr<VideoPlayer>> opening = m_opening.values();
    for (const std::shared_ptr<VideoPlayer>& player : opening) {
        QCoro::Task<> step = quietly(player->dispose());
        co_await std::move(step);
    }
    while (!m_players.empty())
        co_await release(m_players.front().first);
}

} // namespace lirafon
