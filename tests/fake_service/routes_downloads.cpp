// Downloads: the authorisation of a track's download, with the file's address and the quality
// granted, the reports of finished, failed and deleted downloads (kept in the request log), and
// each listener's list of finished downloads, read with GET and cleared with DELETE /downloads,
// where a track is available unless a control (or the "downloads" fixture's "withdrawn" list)
// withdrew it.
// Downloads are for signed-in listeners; a track kept from guests or from everyone is refused.
// Each listener may authorise a number of downloads that a test control lowers; past it the
// service answers "download_limit". The addresses lie below /media/download/, where a file of the
// media folders of that name is served, else a tone.
#include "catalog_data.h"
#include "fake_service.h"

#include <QSet>

#include <memory>

namespace fake {

namespace {

constexpr int kDefaultLimit = 100000;
const QStringList kLadder{QStringLiteral("low"), QStringLiteral("middle"), QStringLiteral("high"), QStringLiteral("max")};

using TrackKey = std::pair<qint64, qint64>;

struct Grants {
    int limit = kDefaultLimit;
    QHash<int, int> byUser;                    // downloads authorised per listener
    QHash<int, QList<TrackKey>> finished;      // reported finished per listener, oldest first
    QSet<TrackKey> withdrawn;
};

TrackKey keyOf(const QJsonObject& object)
{
    return {object.value(QStringLiteral("post_id")).toInteger(), object.value(QStringLiteral("track_index")).toInteger()};
}

QSet<TrackKey> withdrawnOf(const QJsonValue& fixture)
{
    QSet<TrackKey> withdrawn;
    for (const QJsonValue& track : fixture.toObject().value(QStringLiteral("withdrawn")).toArray())
        withdrawn.insert(keyOf(track.toObject()));
    return withdrawn;
}

// The highest quality of the ladder that the track offers; a track that offers none of the
// ladder's keys gives its first one.
QString bestOf(const QStringList& offered)
{
    for (auto it = kLadder.crbegin(); it != kLadder.crend(); ++it) {
        if (offered.contains(*it))
            return *it;
    }
    return offered.value(0);
}

} // namespace

void registerDownloadRoutes(FakeService& service)
{
    auto grants = std::make_shared<Grants>();
    grants->withdrawn = withdrawnOf(service.fixture(QStringLiteral("downloads")));
    service.onReset([&service, grants] {
        *grants = Grants();
        grants->withdrawn = withdrawnOf(service.fixture(QStringLiteral("downloads")));
    });
    service.addControl(QStringLiteral("/withdraw-download"), [grants](const Request& request) {
        grants->withdrawn.insert(keyOf(request.json));
        return ok(QJsonValue::Null);
    });
    service.addControl(QStringLiteral("/download-limit"), [grants](const Request& request) {
        grants->limit = request.json.value(QStringLiteral("limit")).toInt(kDefaultLimit);
        return ok(QJsonValue::Null);
    });

    service.route(QStringLiteral("POST"), QStringLiteral("/downloads/authorize"), [&service, grants](const Request& request) {
        const int user = service.sessions().userOf(request.bearer);
        if (user == 0)
            return loginRequired();
        const Catalog& catalog = service.catalog();
        const QJsonObject* post = catalog.post(request.json.value(QStringLiteral("post_id")).toInteger());
        const qint64 index = request.json.value(QStringLiteral("track_index")).toInteger(-1);
        const QJsonArray tracks = post ? post->value(QStringLiteral("tracks")).toArray() : QJsonArray();
        if (index < 0 || index >= tracks.size())
            return failure(404, QStringLiteral("not_found"), QStringLiteral("آهنگ پیدا نشد."));
        const QJsonObject track = tracks.at(index).toObject();
        if (track.value(QStringLiteral("locked")).toBool() || track.value(QStringLiteral("gated")).toBool())
            return failure(403, QStringLiteral("download_forbidden"), QStringLiteral("دانلود این آهنگ مجاز نیست."));
        if (grants->byUser.value(user) >= grants->limit)
            return failure(403, QStringLiteral("download_limit"), QStringLiteral("به سقف دانلود حساب خود رسیده‌اید."));

        const QJsonValue own = track.value(QStringLiteral("qualities"));
        const QStringList offered = own.isArray() ? own.toVariant().toStringList() : kLadder;
        const QString asked = request.json.value(QStringLiteral("quality")).toString();
        const QString quality = offered.contains(asked) ? asked : bestOf(offered);
        ++grants->byUser[user];
        const bool lossless = quality == u"high" || quality == u"max";
        const QString url = siteOf(request) + QStringLiteral("/media/download/%1-%2-%3%4")
                                                  .arg(post->value(QStringLiteral("id")).toInteger())
                                                  .arg(index)
                                                  .arg(quality, lossless ? QStringLiteral(".flac") : QStringLiteral(".mp3"));
        return ok(QJsonObject{{QStringLiteral("url"), url}, {QStringLiteral("quality"), quality}});
    });

    service.route(QStringLiteral("POST"), QStringLiteral("/downloads/report"), [&service, grants](const Request& request) {
        const int user = service.sessions().userOf(request.bearer);
        if (user == 0)
            return loginRequired();
        const TrackKey track = keyOf(request.json);
        QList<TrackKey>& finished = grants->finished[user];
        finished.removeAll(track);
        if (request.json.value(QStringLiteral("status")).toString() == u"completed")
            finished.append(track);
        return ok(QJsonValue::Null);
    });

    service.route(QStringLiteral("GET"), QStringLiteral("/downloads"), [&service, grants](const Request& request) {
        const int user = service.sessions().userOf(request.bearer);
        if (user == 0)
            return loginRequired();
        QJsonArray items;
        for (const TrackKey& track : grants->finished.value(user)) {
            items.append(QJsonObject{{QStringLiteral("post_id"), track.first},
                                     {QStringLiteral("track_index"), track.second},
                                     {QStringLiteral("available"), !grants->withdrawn.contains(track)}});
        }
        return ok(QJsonObject{{QStringLiteral("items"), items}});
    });

    service.route(QStringLiteral("DELETE"), QStringLiteral("/downloads"), [&service, grants](const Request& request) {
        const int user = service.sessions().userOf(request.bearer);
        if (user == 0)
            return loginRequired();
        grants->finished.remove(user);
        return ok(QJsonValue::Null);
    });
}

} // namespace fake
