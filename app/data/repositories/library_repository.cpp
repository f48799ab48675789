#include "library_repository.h"

#include "core/network/api_client.h"
#include "core/network/rest_request.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>

namespace lirafon {

std::shared_ptr<LibraryRepository> LibraryRepository::create(std::shared_ptr<ApiClient> client)
{
    return std::shared_ptr<LibraryRepository>(new LibraryRepository(std::move(client)));
}

LibraryRepository::LibraryRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

template<class R>
QCoro::Task<QList<R>> LibraryRepository::list(QString path)
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(std::move(path));
    co_return JsonReader(reply.asMap()).records<R>("items");
}

QCoro::Task<QList<UserPlaylist>> LibraryRepository::myPlaylists()
{
    return list<UserPlaylist>(QStringLiteral("/playlists/me"));
}

QCoro::Task<QList<Artist>> LibraryRepository::followedArtists()
{
    return list<Artist>(QStringLiteral("/follows/artists"));
}

QCoro::Task<QList<TrackLight>> LibraryRepository::favoriteTracks()
{
    return list<TrackLight>(QStringLiteral("/favorites/tracks"));
}

QCoro::Task<QList<PostCard>> LibraryRepository::favoritePosts()
{
    return list<PostCard>(QStringLiteral("/favorites/posts"));
}

QCoro::Task<LibrarySummary> LibraryRepository::summary()
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/library/summary"));
    co_return LibrarySummary::fromJson(reply.asMap());
}

QCoro::Task<int> LibraryRepository::followMany(QList<qint64> ids)
{
    const auto self = shared_from_this();
    if (ids.isEmpty())
        co_return 0;
    QJsonArray termIds;
    for (const qint64 id : ids)
        termIds.append(id);
    QJsonObject body{{QStringLiteral("term_ids"), termIds}};
    const ApiResponse reply = co_await m_client->post(QStringLiteral("/follows/artists/bulk"), std::move(body));
    const JsonReader data(reply.asMap());
    if (!data.has("added"))
        co_return 0;
    if (!data.value("added").isArray())
        throw JsonTypeError(QStringLiteral("added"), QStringLiteral("a list"));
    co_return int(data.value("added").toArray().size());
}

QCoro::Task<bool> LibraryRepository::postAnsweringAdded(QString path, OrderedJsonObject body)
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->post(std::move(path), std::move(body));
    co_return reply.asMap().value(QStringLiteral("added")) == QJsonValue(true);
}

QCoro::Task<bool> LibraryRepository::toggleFavoriteTrack(qint64 postId, int trackIndex)
{
    return postAnsweringAdded(QStringLiteral("/favorites/tracks"),
                              {{QStringLiteral("post_id"), postId}, {QStringLiteral("track_index"), trackIndex}});
}

QCoro::Task<bool> LibraryRepository::toggleFavoritePost(qint64 postId)
{
    return postAnsweringAdded(QStringLiteral("/favorites/posts"), {{QStringLiteral("post_id"), postId}});
}

QCoro::Task<bool> LibraryRepository::toggleFollow(qint64 termId)
{
    return postAnsweringAdded(QStringLiteral("/follows/artists"), {{QStringLiteral("term_id"), termId}});
}

QCoro::Task<UserPlaylist> LibraryRepository::create(QString name, QString desc, bool isPublic)
{
    const auto self = shared_from_this();
    OrderedJsonObject body{{QStringLiteral("name"), name},
                           {QStringLiteral("desc"), desc},
                           {QStringLiteral("visibility"), isPublic ? QStringLiteral("public") : QStringLiteral("private")}};
    const ApiResponse reply = co_await m_client->post(QStringLiteral("/playlists"), std::move(body));
    co_return UserPlaylist::fromJson(reply.asMap());
}

QCoro::Task<bool> LibraryRepository::addTrack(QString playlistId, qint64 postId, int trackIndex)
{
    return postAnsweringAdded(QStringLiteral("/playlists") + pathSegment(playlistId) + QStringLiteral("/tracks"),
                              {{QStringLiteral("post_id"), postId}, {QStringLiteral("track_index"), trackIndex}});
}

} // namespace lirafon
