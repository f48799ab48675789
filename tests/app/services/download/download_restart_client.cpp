// A client that only downloads, for the test that kills it: it starts the services as start-up
// does, signs in with the tokens it is given, asks for the download of the first N tracks that the
// demo catalog lets a listener download, and ends once every one has finished and the downloader
// has nothing left. Run it again after a kill and it goes on where the files say it stopped.
//
//   download_restart_client --site URL --access TOKEN --refresh TOKEN --catalog FILE [--tracks N]
//
// It prints "started" once the services run and "done" before it ends (exit 0). A download that
// fails ends it with exit 2, any other failure with exit 1.
#include "app_services.h"
#include "core/config/env.h"
#include "core/storage/secure_store.h"
#include "core/utils/uncaught_errors.h"

#include <lirafon/identity.h>

#include <QCoro/QCoroTimer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

using namespace lirafon;

namespace {

struct Options {
    QString access;
    QString refresh;
    QString catalog;
    int tracks = 100;
};

QList<TrackLight> downloadableTracks(const QString& catalogFile, int count)
{
    QFile file(catalogFile);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the catalog");
    QList<TrackLight> tracks;
    for (const QJsonValue& post : QJsonDocument::fromJson(file.readAll()).object().value("posts").toArray()) {
        const QJsonArray list = post.toObject().value("tracks").toArray();
        for (qint64 index = 0; index < list.size() && tracks.size() < count; ++index) {
            const QJsonObject track = list.at(index).toObject();
            if (track.value("gated").toBool() || track.value("locked").toBool())
                continue;
            TrackLight light;
            light.postId = post.toObject().value("id").toInteger();
            light.trackIndex = index;
            light.title = track.value("title").toString();
            light.singer = post.toObject().value("title").toString();
            light.hasSource = true;
            tracks.append(light);
        }
    }
    return tracks;
}

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class DownloadFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether every track has finished and the downloader holds nothing more; a failed one throws.
QCoro::Task<bool> allFinished(const AppServices& services, const QList<TrackLight>& tracks)
{
    bool finished = true;
    for (const TrackLight& track : tracks) {
        auto finding = services.downloadDb->find(track.postId, track.trackIndex);
        const std::optional<DownloadRow> row = co_await std::move(finding);
        if (row && row->status == DownloadStatus::failed)
            throw DownloadFailed(QStringLiteral("%1:%2 failed: %3").arg(track.postId).arg(track.trackIndex).arg(row->error).toStdString());
        finished = finished && row && row->status == DownloadStatus::completed;
    }
    if (!finished)
        co_return false;
    auto listing = services.downloadService->downloader()->allTasks();
    const auto left = co_await std::move(listing);
    co_return left.isEmpty();
}

QCoro::Task<> run(Options options)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Each wait is on a named task: GCC 12 destroys a call's temporaries a second time when they
    // live across the suspension of the same full-expression.
    QCoro::Task<AppServices> starting = startServices(std::make_shared<PreferenceStore>(data + QStringLiteral("/preferences.json")),
                                                      std::make_shared<SecureStore>(SecureStore::serviceNameFor(data)));
    AppServices services = co_await std::move(starting);
    co_await services.tokens->saveTokens(options.access, options.refresh);
    say("started");
    const QList<TrackLight> tracks = downloadableTracks(options.catalog, options.tracks);
    for (const TrackLight& track : tracks) {
        // A row there already (finished, running or queued) answers alreadyExists; one that failed
        // is asked for again.
        QCoro::Task<DownloadRequestResult> asking = services.downloadService->enqueue(track);
        co_await std::move(asking);
    }
    for (;;) {
        QCoro::Task<bool> checking = allFinished(services, tracks);
        if (co_await std::move(checking))
            break;
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(100);
        co_await wait;
    }
    say("done");
    QCoreApplication::exit(0);
}

QCoro::Task<> runOrEnd(Options options)
{
    try {
        co_await run(options);
    } catch (const DownloadFailed& failure) {
        std::fprintf(stderr, "download_restart_client: %s\n", failure.what());
        QCoreApplication::exit(2);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "download_restart_client: %s\n", failure.what());
        QCoreApplication::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral(LIRAFON_COMPANY_NAME));
    QCoreApplication::setApplicationName(QStringLiteral(LIRAFON_PRODUCT_NAME));
    QCommandLineParser parser;
    const QCommandLineOption site(QStringLiteral("site"), QStringLiteral("The service's site."), QStringLiteral("url"));
    const QCommandLineOption access(QStringLiteral("access"), QStringLiteral("Access token."), QStringLiteral("token"));
    const QCommandLineOption refresh(QStringLiteral("refresh"), QStringLiteral("Refresh token."), QStringLiteral("token"));
    const QCommandLineOption catalog(QStringLiteral("catalog"), QStringLiteral("The demo catalog."), QStringLiteral("file"));
    const QCommandLineOption tracks(QStringLiteral("tracks"), QStringLiteral("How many tracks."), QStringLiteral("n"),
                                    QStringLiteral("100"));
    parser.addOptions({site, access, refresh, catalog, tracks});
    parser.process(application);

    Env::set(Env{Flavor::dev, parser.value(site), false});
    setUncaughtErrorHandler([](const QString& message, const QString&) {
        std::fprintf(stderr, "download_restart_client: %s\n", qPrintable(message));
        return true;
    });
    Options options{parser.value(access), parser.value(refresh), parser.value(catalog), parser.value(tracks).toInt()};
    QTimer::singleShot(0, [options] { detach(runOrEnd(options)); });
    return QCoreApplication::exec();
}
