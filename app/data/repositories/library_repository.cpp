/*
 * Turns library actions into requests to the service and the replies into records. The coroutines
 * here take a shared pointer to the repository as their first step and keep it in their frame, so
 * the repository and its client outlive the wait for the reply even if the caller lets go. The
 * four plain lists go through one template, and the toggles and adding a track share one helper
 * that reads the reply's added flag.
 */
#include "library_repository.h"

#include "core/network/api_client.h"
#include "core/network/list_reading.h"
#include "core/network/rest_request.h"
#include "core/utils/json_reader.h"
#include "core/utils/release_aside.h"

#include <QJsonArray>

namespace lirafon {

namespace {

// The segment brings its own leading slash, so the id ab1 gives /playlists/ab1. An id with other
// characters throws here, which is why callers build the path before they send anything.
QString playlistPath(const QString& id)
{
    return QStringLiteral("/playlists") + idPathSegment(id);
}

QString visibilityOf(bool isPublic)
{
    return isPublic ? QStringLiteral("public") : QStringLiteral("private");
}

} // namespace

std::shared_ptr<LibraryRepository> LibraryRepository::create(std::shared_ptr<ApiClient> client)
{
    // The constructor is private, out of reach of std::make_shared. The object must be owned by a
    // shared_ptr from the start, since shared_from_this throws std::bad_weak_ptr without one.
    return std::shared_ptr<LibraryRepository>(new LibraryRepository(std::move(client)));
}

LibraryRepository::LibraryRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

// The reader passed along with the request may collect the records itself; if it did, they are
// taken from it. If not, they are read from the items of the finished reply, so both ways give the
// same kind of list.
template<class R>
QCoro::Task<QList<R>> LibraryRepository::list(QString path)
{
    const auto self = shared_from_this();
    const auto items = std::make_shared<RecordsInParts<R>>("items");
    ApiResponse reply = co_await m_client->get(std::move(path), items);
    if (items->wasRead())
        co_return items->take();
    // The records are read out before the reply is moved away, as nothing may read it afterwards.
    QList<R> records = JsonReader(reply.asMap()).records<R>("items");
    // A long list's reply is freed on the pool, not on the way to the page's first frame.
    releaseAside(std::move(reply));
    co_return records;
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
    // A reply without added counts as nobody added, while one with a non-list fails. The answer is
    // the list's length, not the number of ids sent: three ids and an added of two entries give 2.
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
    // The comparison is strict: a missing added, the number 1 or the text "true" all give false.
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
                           {QStringLiteral("visibility"), visibilityOf(isPublic)}};
    const ApiResponse reply = co_await m_client->post(QStringLiteral("/playlists"), std::move(body));
    co_return UserPlaylist::fromJson(reply.asMap());
}

// A field left as nullopt is not sent, while an empty string is sent as such. Visibility is the
// first of the optional parameters but goes last in the body, whose order follows the inserts.
QCoro::Task<UserPlaylist> LibraryRepository::update(QString id, std::optional<bool> isPublic, std::optional<QString> name,
                                                    std::optional<QString> desc)
{
    const auto self = shared_from_this();
    const QString path = playlistPath(id);
    OrderedJsonObject body;
    if (name)
        body.insert(QStringLiteral("name"), *name);
    if (desc)
        body.insert(QStringLiteral("desc"), *desc);
    if (isPublic)
        body.insert(QStringLiteral("visibility"), visibilityOf(*isPublic));
    QCoro::Task<ApiResponse> saving = m_client->patch(path, std::move(body));
    const ApiResponse reply = co_await saving;
    co_return UserPlaylist::fromJson(reply.asMap());
}

QCoro::Task<> LibraryRepository::deletePlaylist(QString id)
{
    const auto self = shared_from_this();
    const QString path = playlistPath(id);
    co_await m_client->del(path);
}

QCoro::Task<std::pair<UserPlaylist, QList<TrackLight>>> LibraryRepository::playlist(QString id)
{
    const auto self = shared_from_this();
    const QString path = playlistPath(id);
    const ApiResponse reply = co_await m_client->get(path);
    const QJsonObject data = reply.asMap();
    // One data object holds both: the playlist's own fields at its top level and its songs under
    // tracks.
    co_return std::pair{UserPlaylist::fromJson(data), JsonReader(data).records<TrackLight>("tracks")};
}

QCoro::Task<bool> LibraryRepository::addTrack(QString playlistId, qint64 postId, int trackIndex)
{
    const auto self = shared_from_this();
    const QString path = playlistPath(playlistId) + QStringLiteral("/tracks");
    QCoro::Task<bool> adding =
        postAnsweringAdded(path, {{QStringLiteral("post_id"), postId}, {QStringLiteral("track_index"), trackIndex}});
    co_return co_await adding;
}

// A track is named by its post and its index there, sent in the body of the DELETE and not in the
// path.
QCoro::Task<> LibraryRepository::removeTrack(QString playlistId, qint64 postId, int trackIndex)
{
    const auto self = shared_from_this();
    const QString path = playlistPath(playlistId) + QStringLiteral("/tracks");
    const QJsonObject body{{QStringLiteral("post_id"), postId}, {QStringLiteral("track_index"), trackIndex}};
    QCoro::Task<ApiResponse> removing = m_client->del(path, body);
    co_await removing;
}

QCoro::Task<> LibraryRepository::reorder(QString playlistId, QStringList items)
{
    const auto self = shared_from_this();
    const QString path = playlistPath(playlistId) + QStringLiteral("/order");
    QCoro::Task<ApiResponse> saving = m_client->put(path, QJsonObject{{QStringLiteral("items"), QJsonArray::fromStringList(items)}});
    co_await saving;
}

QCoro::Task<PublicProfile> LibraryRepository::publicUser(qint64 id)
{
    const auto self = shared_from_this();
    const QString path = QStringLiteral("/users") + pathSegment(id) + QStringLiteral("/public");
    const ApiResponse reply = co_await m_client->get(path);
    const JsonReader data(reply.asMap());
    // The user is required, so its absence fails the read before the lists are looked at.
    if (!data.value("user").isObject())
        throw JsonTypeError(QStringLiteral("user"), QStringLiteral("an object"));
    PublicProfile profile;
    profile.user = data.record<PublicUser>("user");
    profile.playlists = data.records<UserPlaylist>("playlists");
    profile.followedArtists = data.records<Artist>("followed_artists");
    co_return profile;
}

} // namespace lirafon
