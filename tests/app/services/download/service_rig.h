// The download service as start-up makes it, signed in to the fake service, over a database file
// and a task store of the test's own; made again over the same files, it is the program after a
// restart.
#pragma once

#include "api_session.h"
#include "download_fixture.h"

#include "core/config/env.h"
#include "core/network/api_client.h"
#include "core/storage/download_db/download_db.h"
#include "core/storage/sqlite_connection.h"
#include "services/download/download_service.h"

#include <QJsonDocument>

namespace lirafon::test {

// Tracks of the demo catalog that signed-in listeners may download.
inline QList<std::pair<qint64, qint64>> demoTracks()
{
    QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo catalog");
    QList<std::pair<qint64, qint64>> tracks;
    for (const QJsonValue& post : QJsonDocument::fromJson(file.readAll()).object().value("posts").toArray()) {
        const QJsonArray list = post.toObject().value("tracks").toArray();
        for (qint64 index = 0; index < list.size(); ++index) {
            const QJsonObject track = list.at(index).toObject();
            if (!track.value("gated").toBool() && !track.value("locked").toBool() && !track.contains("qualities"))
                tracks.append({post.toObject().value("id").toInteger(), index});
        }
    }
    return tracks;
}

inline QJsonObject parsed(const QString& body)
{
    return QJsonDocument::fromJson(body.toUtf8()).object();
}

// A trigger of the test's own in the database file, to make a write fail, until dropped.
class DatabaseTrigger {
public:
    DatabaseTrigger(const QString& path, const QByteArray& name, const QByteArray& definition)
        : m_connection(SqliteConnection::open(path)), m_name(name)
    {
        m_connection->execute("CREATE TRIGGER " + name + " " + definition);
    }
    void drop() { m_connection->execute("DROP TRIGGER IF EXISTS " + m_name); }

private:
    std::unique_ptr<SqliteConnection> m_connection;
    QByteArray m_name;
};

class ServiceRig {
public:
    ServiceRig()
    {
        makeKeychainUnreachable();
        Env::set(Env{Flavor::dev, files.service->siteUrl(), false});
        newSession();
    }

    // The fake service reset, and a session of its own with a client of its own for what follows:
    // a request of the last run still under way, refused after the reset, cannot end this session.
    void newSession()
    {
        files.service->reset();
        tokens = freshTokenStorage();
        saveOpenedSession(*files.service, *tokens);
        client = ApiClient::create(tokens);
    }

    // A new run over the same database file and task store; the settings start as the last ones.
    void restart(bool init = true)
    {
        const QString store = files.lastStore;
        service.reset();
        downloader.reset();
        db.reset();
        make(store, init);
    }

    // A first run over new files.
    void fresh(bool init = true)
    {
        service.reset();
        downloader.reset();
        db.reset();
        dbPath = files.files.filePath(QStringLiteral("db-%1/lirafon_downloads.sqlite").arg(++m_runs));
        make({}, init);
    }

    // Serves the file that the track's best quality names, and answers its bytes.
    QByteArray serveTrack(std::pair<qint64, qint64> track, qsizetype size = 200 * 1024)
    {
        const QByteArray bytes = randomBytes(size, quint32(track.first * 100 + track.second));
        files.serve(QStringLiteral("%1-%2-max.flac").arg(track.first).arg(track.second), bytes);
        return bytes;
    }

    // The reports the service got for the track, by status.
    QStringList reports(std::pair<qint64, qint64> track)
    {
        QStringList statuses;
        for (const QString& body : bodies(QStringLiteral("/downloads/report"))) {
            const QJsonObject report = parsed(body);
            if (report.value("post_id").toInteger() == track.first && report.value("track_index").toInteger() == track.second)
                statuses.append(report.value("status").toString());
        }
        return statuses;
    }

    DownloadRow row(qint64 postId, qint64 trackIndex) { return await(db->find(postId, trackIndex)).value_or(DownloadRow()); }

    // The bodies of the requests to a path since the service's reset, as sent.
    QStringList bodies(const QString& path)
    {
        QStringList sent;
        for (const QJsonValue& request : files.service->requests()) {
            if (request.toObject().value(QStringLiteral("path")).toString() == path)
                sent.append(request.toObject().value(QStringLiteral("body")).toString());
        }
        return sent;
    }

    // A track of the demo catalog as lists carry it.
    static TrackLight track(qint64 postId, qint64 trackIndex, const QString& title = QStringLiteral("Song"),
                            const QString& singer = QStringLiteral("Band"))
    {
        TrackLight light;
        light.postId = postId;
        light.trackIndex = trackIndex;
        light.title = title;
        light.singer = singer;
        light.cover = QStringLiteral("https://covers.example/%1.jpg").arg(postId);
        light.hasSource = true;
        return light;
    }

    DownloadFixture files;
    std::shared_ptr<TokenStorage> tokens;
    std::shared_ptr<ApiClient> client;
    QString dbPath;
    std::shared_ptr<DownloadDb> db;
    std::shared_ptr<BackgroundDownloader> downloader;
    std::shared_ptr<DownloadService> service;
    std::unique_ptr<UpdateLog> log;
    // The settings each run starts with.
    QString storageRoot;
    QString desktopDir;
    bool wifiOnly = false;

private:
    void make(const QString& store, bool init)
    {
        db = std::make_shared<DownloadDb>(files.clock, dbPath);
        // Opened at once, so that a test can look into the file.
        await(db->totalBytes());
        downloader = std::shared_ptr<BackgroundDownloader>(files.downloader(store));
        log = std::make_unique<UpdateLog>(*downloader);
        service = std::make_shared<DownloadService>(client, db, downloader);
        service->storageRoot = storageRoot;
        service->desktopDir = desktopDir;
        service->wifiOnly = wifiOnly;
        if (init) {
            await(service->init());
            // A test's own rows must not meet the start's reconciling halfway.
            QTRY_VERIFY_WITH_TIMEOUT(service->reconciled().isFinished(), 30000);
        }
    }

    int m_runs = 0;
};

} // namespace lirafon::test
