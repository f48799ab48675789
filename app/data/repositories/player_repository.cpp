#include "player_repository.h"

#include "core/network/api_client.h"
#include "core/utils/json_reader.h"
#include "core/utils/ordered_json.h"

#include <QCoro/QCoroFuture>
#include <QStringList>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <variant>

namespace lirafon {

namespace {

constexpr int kQueuePageSize = 20;
constexpr int kHistoryPageSize = 30;

QList<TrackLight> itemsOf(const ApiResponse& reply)
{
    return JsonReader(reply.asMap()).records<TrackLight>("items");
}

// A track read off the reply, or what reading it threw.
using TrackReading = std::variant<PlayableTrack, std::exception_ptr>;

TrackReading readTrack(const ApiResponse& reply)
{
    try {
        return PlayableTrack::read(reply.asMap());
    } catch (...) {
        return std::current_exception();
    }
}

// Each coroutine owns the client it uses, so that it may outlive the repository.
QCoro::Task<PlayableTrack> trackFrom(std::shared_ptr<ApiClient> client, qint64 postId, qint64 trackIndex)
{
    ApiResponse reply = co_await client->get(QStringLiteral("/player/track/%1/%2").arg(postId).arg(trackIndex));
    // Read, and the reply let go, on a worker: a lyric may be megabytes, and copying its text out
    // of the reply (and freeing the reply) on the UI thread held the window's frames for tens of
    // milliseconds. What the reading throws is thrown here, as it was.
    const QFuture<TrackReading> reading = QtConcurrent::run([reply = std::move(reply)] { return readTrack(reply); });
    TrackReading read = co_await reading;
    if (auto* failure = std::get_if<std::exception_ptr>(&read))
        std::rethrow_exception(*failure);
    co_return std::move(std::get<PlayableTrack>(read));
}

QCoro::Task<QList<TrackLight>> queueMoreFrom(std::shared_ptr<ApiClient> client, qint64 afterPostId, QList<qint64> exclude)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("after_post_id"), QString::number(afterPostId));
    query.addQueryItem(QStringLiteral("per_page"), QString::number(kQueuePageSize));
    if (!exclude.isEmpty()) {
        QStringList ids;
        for (const qint64 id : std::as_const(exclude))
            ids.append(QString::number(id));
        query.addQueryItem(QStringLiteral("exclude"), ids.join(u','));
    }
    co_return itemsOf(co_await client->get(QStringLiteral("/player/queue/more"), query));
}

QCoro::Task<> scrobbleTo(std::shared_ptr<ApiClient> client, bool history, qint64 msPlayed, qint64 postId, qint64 trackIndex)
{
    const OrderedJsonObject body{
        {QStringLiteral("post_id"), postId},
        {QStringLiteral("track_index"), trackIndex},
        {QStringLiteral("ms_played"), msPlayed},
        {QStringLiteral("history"), history},
    };
    try {
        co_await client->post(QStringLiteral("/player/scrobble"), body);
    } catch (const std::exception&) {
        // A report is worth less than the listener's quiet: it is dropped.
    }
}

QCoro::Task<QList<TrackLight>> historyFrom(std::shared_ptr<ApiClient> client)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("per_page"), QString::number(kHistoryPageSize));
    co_return itemsOf(co_await client->get(QStringLiteral("/player/history"), query));
}

QCoro::Task<> clearHistoryOf(std::shared_ptr<ApiClient> client)
{
    co_await client->del(QStringLiteral("/player/history"));
}

} // namespace

PlayerRepository::PlayerRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<PlayableTrack> PlayerRepository::track(qint64 postId, qint64 trackIndex) const
{
    return trackFrom(m_client, postId, trackIndex);
}

QCoro::Task<QList<TrackLight>> PlayerRepository::queueMore(qint64 afterPostId, QList<qint64> exclude) const
{
    return queueMoreFrom(m_client, afterPostId, std::move(exclude));
}

QCoro::Task<> PlayerRepository::scrobble(bool history, qint64 msPlayed, qint64 postId, qint64 trackIndex) const
{
    return scrobbleTo(m_client, history, msPlayed, postId, trackIndex);
}

QCoro::Task<QList<TrackLight>> PlayerRepository::history() const
{
    return historyFrom(m_client);
}

QCoro::Task<> PlayerRepository::clearHistory() const
{
    return clearHistoryOf(m_client);
}

} // namespace lirafon
