// Playback: a track with its stream addresses and suggestions, more tracks for a short queue, the
// play reports and the listener's play history. Tracks come from the fixture "player_tracks" (an
// object by "<post id>:<track index>"), suggestions from "player_suggestions"; stream and cover
// addresses that begin with "/" are completed with the site's address. A track with a "guest_gate"
// plays for a signed-in listener only: a guest gets it refused with that gate. Any other track of
// the catalog's posts is served as the post's page lists it, its streams tones of the service.
#include "catalog_data.h"
#include "fake_service.h"

#include <QSet>

namespace fake {

namespace {

constexpr char kTracks[] = "player_tracks";
constexpr char kSuggestions[] = "player_suggestions";
// The play history of the service's one listener, newest first.
constexpr char kHistory[] = "player_history";

QJsonValue completed(const QJsonValue& address, const Request& request)
{
    const QString text = address.toString();
    return text.startsWith(u'/') ? QJsonValue(siteOf(request) + text) : address;
}

QJsonObject withAddresses(QJsonObject track, const Request& request)
{
    QJsonObject playback = track.value(QStringLiteral("playback")).toObject();
    for (auto it = playback.begin(); it != playback.end(); ++it)
        it.value() = completed(it.value(), request);
    if (track.contains(QStringLiteral("playback")))
        track.insert(QStringLiteral("playback"), playback);
    track.insert(QStringLiteral("cover"), completed(track.value(QStringLiteral("cover")), request));
    return track;
}

// The track as the requester may have it: without its streams, refused with its guest gate, for a
// guest.
QJsonObject forViewer(QJsonObject track, const Request& request)
{
    const QJsonValue guestGate = track.take(QStringLiteral("guest_gate"));
    if (guestGate.isObject() && request.bearer.isEmpty()) {
        track.insert(QStringLiteral("playable"), false);
        track.insert(QStringLiteral("playback"), QJsonObject());
        track.insert(QStringLiteral("available_qualities"), QJsonArray());
        track.insert(QStringLiteral("gate"), guestGate);
    }
    return track;
}

// The light form of a track, as lists carry it.
QJsonObject lightOf(const QJsonObject& track, const Request& request)
{
    QJsonObject light;
    for (const char* key : {"post_id", "track_index", "title", "singer", "artists", "is_album", "deeplink", "share_url"}) {
        if (track.contains(QLatin1String(key)))
            light.insert(QLatin1String(key), track.value(QLatin1String(key)));
    }
    light.insert(QStringLiteral("cover"), completed(track.value(QStringLiteral("cover")), request));
    light.insert(QStringLiteral("has_source"), true);
    return light;
}

QJsonArray lights(const QJsonArray& tracks, const Request& request, int limit = -1)
{
    QJsonArray items;
    for (const QJsonValue& track : tracks) {
        if (limit >= 0 && items.size() >= limit)
            break;
        items.append(lightOf(track.toObject(), request));
    }
    return items;
}

// A track of the catalog's posts, as their pages list it, with no suggestions.
Reply catalogTrack(FakeService& service, const Request& request)
{
    const Catalog& catalog = service.catalog();
    const QJsonObject* post = catalog.post(request.params.value(QStringLiteral("post")).toLongLong());
    const int index = request.params.value(QStringLiteral("index")).toInt();
    if (!post || index < 0 || index >= post->value(QStringLiteral("tracks")).toArray().size())
        return failure(404, QStringLiteral("not_found"), QStringLiteral("آهنگ پیدا نشد."));
    Viewer viewer;
    viewer.site = siteOf(request);
    viewer.userId = service.sessions().userOf(request.bearer);
    viewer.followers = [](qint64) { return 0; };
    const QJsonObject track = catalog.track(*post, index, viewer);
    return ok(QJsonObject{
        {QStringLiteral("track"), track},
        {QStringLiteral("queue"), QJsonArray()},
        {QStringLiteral("post_title"), post->value(QStringLiteral("title"))},
        {QStringLiteral("lyric"), track.value(QStringLiteral("lyric"))},
    });
}

} // namespace

void registerPlayerRoutes(FakeService& service)
{
    service.route(QStringLiteral("GET"), QStringLiteral("/player/track/{post}/{index}"), [&service](const Request& request) {
        const QString key = request.params.value(QStringLiteral("post")) + u':' + request.params.value(QStringLiteral("index"));
        const QJsonObject tracks = service.fixture(QString::fromLatin1(kTracks)).toObject();
        if (!tracks.contains(key))
            return catalogTrack(service, request);
        QJsonObject track = withAddresses(forViewer(tracks.value(key).toObject(), request), request);
        const QJsonValue lyric = track.value(QStringLiteral("lyric"));
        const QJsonArray suggestions = track.value(QStringLiteral("queue")).toArray();
        track.remove(QStringLiteral("queue"));
        return ok(QJsonObject{
            {QStringLiteral("track"), track},
            {QStringLiteral("queue"), lights(suggestions, request)},
            {QStringLiteral("post_title"), track.value(QStringLiteral("title"))},
            {QStringLiteral("lyric"), lyric},
        });
    });

    service.route(QStringLiteral("GET"), QStringLiteral("/player/queue/more"), [&service](const Request& request) {
        QSet<qint64> excluded;
        for (const QString& id : request.query.queryItemValue(QStringLiteral("exclude")).split(u',', Qt::SkipEmptyParts))
            excluded.insert(id.toLongLong());
        const int perPage = request.query.queryItemValue(QStringLiteral("per_page")).toInt();
        QJsonArray offered;
        for (const QJsonValue& track : service.fixture(QString::fromLatin1(kSuggestions)).toArray()) {
            if (!excluded.contains(track.toObject().value(QStringLiteral("post_id")).toInteger()))
                offered.append(track);
        }
        return ok(QJsonObject{{QStringLiteral("items"), lights(offered, request, perPage)}});
    });

    service.route(QStringLiteral("POST"), QStringLiteral("/player/scrobble"), [&service](const Request& request) {
        const QString key = QString::number(request.json.value(QStringLiteral("post_id")).toInteger()) + u':'
                          + QString::number(request.json.value(QStringLiteral("track_index")).toInteger());
        const QJsonObject tracks = service.fixture(QString::fromLatin1(kTracks)).toObject();
        if (!request.bearer.isEmpty() && request.json.value(QStringLiteral("history")).toBool() && tracks.contains(key)) {
            QJsonArray history = service.fixture(QString::fromLatin1(kHistory)).toArray();
            history.prepend(tracks.value(key));
            service.setFixture(QString::fromLatin1(kHistory), history);
        }
        return ok(QJsonObject{});
    });

    service.route(QStringLiteral("GET"), QStringLiteral("/player/history"), [&service](const Request& request) {
        if (request.bearer.isEmpty())
            return loginRequired();
        const int perPage = request.query.queryItemValue(QStringLiteral("per_page")).toInt();
        return ok(QJsonObject{
            {QStringLiteral("items"), lights(service.fixture(QString::fromLatin1(kHistory)).toArray(), request, perPage)}});
    });

    service.route(QStringLiteral("DELETE"), QStringLiteral("/player/history"), [&service](const Request& request) {
        if (request.bearer.isEmpty())
            return loginRequired();
        service.setFixture(QString::fromLatin1(kHistory), QJsonArray());
        return ok(QJsonValue::Null);
    });
}

} // namespace fake
