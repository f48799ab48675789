// Downloads: the authorisation of a track's download, with the file's address and the quality
// granted, and the reports of finished, failed and deleted downloads (kept in the request log).
// Downloads are for signed-in listeners; a track kept from guests or from everyone is refused.
// Each listener may authorise a number of downloads that a test control lowers; past it the
// service answers "download_limit". The addresses lie below /media/download/, where a file of the
// media folders of that name is served, else a tone.
#include "catalog_data.h"
#include "fake_service.h"

#include <memory>

namespace fake {

namespace {

constexpr int kDefaultLimit = 100000;
const QStringList kLadder{QStringLiteral("low"), QStringLiteral("middle"), QStringLiteral("high"), QStringLiteral("max")};

struct Grants {
    int limit = kDefaultLimit;
    QHash<int, int> byUser;   // downloads authorised per listener
};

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
    service.onReset([grants] { *grants = Grants(); });
    service.addControl(QStringLiteral("/download-limit"), [grants](const Request& request) {
        grants->limit = request.json.value(QStringLiteral("limit")).toInt(kDefaultLimit);
        return ok(QJsonValue::Null);
    });

    service.route(QStringLiteral("POST"), QStringLiteral("/downloads/authorize"), [&service, grants](const Request& request) {
        const int user = service.sessions().userOf(request.bearer);
        if (user == 0)
            return loginRequired();
        const Catalog catalog(service.fixture(QStringLiteral("catalog")).toObject());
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

    service.route(QStringLiteral("POST"), QStringLiteral("/downloads/report"), [&service](const Request& request) {
        if (service.sessions().userOf(request.bearer) == 0)
            return loginRequired();
        return ok(QJsonValue::Null);
    });
}

} // namespace fake
